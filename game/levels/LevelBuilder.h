#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/levels/ArenaKit.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelScene.h"

namespace eng {
class Material;
class Scene;
}  // namespace eng

namespace game {

class PlayerDataSo;

// Builds the scene of one level file: the flow (match timer, game manager, state machine, level
// manager), the arena (platform, walls, pools and slots, characters, brick creators), the
// camera and environment, and the interface. The builder owns what its scenes share across
// loads (the arena kit with its identities, the materials), so it must outlive them.
class LevelBuilder {
public:
    // The ring on the ground under the player's character, a child of its root.
    static constexpr const char* PLAYER_MARKER_NAME = "PlayerMarker";
    // The one error line every level scene logs: its camera manager's creation step is not
    // implemented (the manager still hands out the main camera). Checks that a level plays
    // without errors allow this line once a level scene.
    static constexpr const char* CAMERA_MANAGER_ERROR =
        "NotImplementedError: The method or operation is not implemented (in "
        "CameraManager/CameraManager.OnCreate)";

    explicit LevelBuilder(LevelFile level);
    ~LevelBuilder();
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    const LevelFile& Level() const { return _level; }
    const std::vector<eng::Ref<PlayerDataSo>>& Identities() const { return _kit->Identities(); }

    // Fills `scene`, which is being built; a player whose file asks for the speed upgrade runs
    // `playerSpeedBonus` world units per second faster.
    LevelScene Build(eng::Scene& scene, float playerSpeedBonus) const;

    // The start-up scene: the loader (without delay) and the social SDK's starter.
    static void BuildStartup(eng::Scene& scene);
    // Index 0 the start-up scene, 1 the workshop, then the levels in the given order; onBuilt (if
    // given) receives each level scene as it is built. `playerSpeedBonus` is asked at each build
    // (the workshop changes it between matches); empty gives none.
    static std::vector<eng::SceneBuilder> BuildList(
        std::vector<LevelFile> levels, std::function<void(const LevelScene&)> onBuilt = {},
        std::function<float()> playerSpeedBonus = &UpgradeDataSo::ActiveSpeedBonus);

private:
    void BuildEnvironment(eng::Scene& scene) const;
    void BuildPlatform(eng::Scene& scene, LevelScene& built) const;
    // The player without a pilot, a rival with one.
    ArenaKit::Character BuildCharacter(eng::Scene& scene, const LevelFile::Character& character,
                                       const std::optional<ArenaKit::PilotSettings>& pilot,
                                       float speedBonus) const;
    void BuildCreator(eng::Scene& scene, const LevelFile::Creator& creator, int index) const;
    void BuildCamera(eng::Scene& scene, LevelScene& built) const;

    LevelFile _level;
    std::unique_ptr<ArenaKit> _kit;
    std::vector<std::unique_ptr<eng::Material>> _materials;  // floor, walls, player marker, sky
    eng::Ref<eng::Material> _floorMaterial;
    eng::Ref<eng::Material> _skyMaterial;
    eng::Ref<eng::Material> _markerMaterial;
    std::vector<eng::Ref<eng::Material>> _wallMaterials;  // one a wall
};

}  // namespace game
