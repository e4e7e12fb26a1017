#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/foundation/MinMaxValue.h"

namespace eng {
class Material;
class Scene;
class SceneObject;
}  // namespace eng

namespace game {

class AiLogic;
class AiManager;
class AllPlayerData;
class BrickManager;
class CharacterBase;
class GameManager;
class Mover;
class PlatformBorderCalculator;
class PlayerDataSo;
class PoolManager;
class RagDoll;
class RotateToGivenPos;

// The brick arena's templates and pieces: identities, the brick, column and destroy-effect
// prefabs, the character prefab, and the scene singletons the bricks rely on. Tests,
// benchmarks and level files build their arenas with it. The kit owns its prefabs, materials
// and identities: it must outlive every scene built with it.
class ArenaKit {
public:
    // The layer a losing stack moves to; it touches nothing.
    static constexpr int INTERACTION_IGNORE_LAYER = 1;
    // Characters' bodies and stacks. Walls stay on the default layer, and each identity's
    // columns on that identity's layer.
    static constexpr int CHARACTER_LAYER = 2;
    // Ragdoll limbs: a thrown ragdoll lands on the ground and against walls, and passes through
    // the characters still playing, so that nothing of it changes the match.
    static constexpr int RAGDOLL_LAYER = 3;
    // The ground under the platform: only ragdolls land on it, characters glide above it.
    static constexpr int GROUND_LAYER = 4;
    // Platform bricks: triggers that only a character's stack collects, so they pair with the
    // characters alone.
    static constexpr int BRICK_LAYER = 5;
    // What a search for platform bricks looks through: the walls too, since a level's
    // searchBuffer counts every collider a search step examines, walls included.
    static constexpr eng::LayerMask BRICKS_AND_WALLS{(1u << BRICK_LAYER) |
                                                     (1u << eng::LayerMask::DEFAULT_LAYER)};
    // Brick size in world units; the stack's slots come from the shared brick data.
    static constexpr glm::vec3 BRICK_SIZE{0.5f, 0.22f, 0.3f};

    struct Settings {
        int positionCount = 64;     // slots of the layout: a stack holds at most positionCount - 1 columns
        int brickPoolSize = 256;    // bricks made up front (a level file's brickPoolSize)
        int effectPoolSize = 32;    // destroy effects made up front
        int columnPoolSize = 0;     // columns made up front (a level file's columnPoolSize)
        float posLerpMult = 14.0f;  // per second: how fast a trailing column closes in
        float rotLerpMult = 10.0f;  // per second: how fast a trailing column turns
    };

    // A rival's pilot and decisions, and their tuning; a level file's rival holds one, so these
    // defaults are also the level files' (assets/levels/README.md names the fields).
    struct PilotSettings {
        eng::Ref<PlatformBorderCalculator>
            borders;                         // the platform's border test (BuildPlatform); never in a file
        float reachingDistanceWorld = 1.0f;  // a route point or brick this near is reached
        float aggression = 5.0f;             // 0 (never keeps chasing) to 10 (always)
        MinMaxValue firstAttackBrickCount{6.0f,
                                          10.0f};  // bricks; the first attack threshold is drawn from it
        float decisionSeconds = 3.0f;              // a chase is decided on once per period
        float routeSpacing = 3.0f;                 // world units between route points
        float routeJitter = 1.0f;                  // world units: the largest sideways push of a point
        float searchRadius = 5.0f;                 // world units: the brick search's first radius and step
        int searchBuffer = 10;                     // colliders examined per search query
    };

    struct CharacterSettings {
        std::string name;
        eng::Ref<PlayerDataSo> identity{};
        bool isPlayer = false;
        glm::vec3 position{0.0f};
        float yawDegrees = 0.0f;
        float speed = 0.0f;      // world units per second; 0 leaves the character where it is put
        float turnSpeed = 0.0f;  // per second: how fast it turns towards a point
        // Given for a rival steered by a pilot (whose character component it then is).
        std::optional<PilotSettings> pilot = std::nullopt;
    };

    // The parts of a built character that callers reach for.
    struct Character {
        eng::Ref<eng::SceneObject> root;
        eng::Ref<BrickManager> brickManager;
        eng::Ref<CharacterBase> characterBase;
        eng::Ref<eng::SceneObject> model;  // lifted by the stack
        eng::Ref<RagDoll> ragDoll;         // a child of the model until a knock-out throws it
        eng::Ref<Mover> mover;
        eng::Ref<RotateToGivenPos> rotateToGivenPos;
        eng::Ref<AiManager> aiManager;  // rivals with a pilot only
        eng::Ref<AiLogic> aiLogic;      // likewise
    };

    ArenaKit();
    explicit ArenaKit(Settings settings);
    ~ArenaKit();
    ArenaKit(const ArenaKit&) = delete;
    ArenaKit& operator=(const ArenaKit&) = delete;

    const Settings& GetSettings() const { return _settings; }

    // A new identity with its own brick material; `layer` is used for its columns.
    eng::Ref<PlayerDataSo> AddIdentity(const std::string& name, glm::vec4 color, int layer);
    const std::vector<eng::Ref<PlayerDataSo>>& Identities() const { return _identitiesView; }

    eng::Ref<eng::Prefab> BrickPrefab() const { return *_brick; }
    eng::Ref<eng::Prefab> ColumnPrefab() const { return *_column; }
    eng::Ref<eng::Prefab> DestroyEffectPrefab() const { return *_destroyEffect; }
    eng::Ref<eng::Prefab> PointPrefab() const { return *_point; }

    // Adds the pools, the slot layout and the identity registry to a scene being built, wires
    // them into the level's game manager, and sets the layer rules of the arena: only the pairs
    // a match reacts to are made (a stack with bricks, walls, columns and other characters).
    // Returns the pool manager, for the scene's global references.
    PoolManager& BuildServices(eng::Scene& scene, GameManager& gameManager) const;
    // Adds a character: root (with its body, mover and turning component), brick stack (trigger
    // and solid colliders), and a model that the stack lifts, holding the ragdoll (limbs and
    // animator) that a knock-out throws and anything that floats with the character (the count
    // label), which stays with the character. Its mover joins the movers of
    // the scene's identity registry (BuildServices), so rivals can draw it for a chase.
    Character BuildCharacter(eng::Scene& scene, const CharacterSettings& settings) const;
    // The platform's border test and its random-point provider (wired into the game manager),
    // for a platform of `size` (along X, along Z) centred on the origin.
    eng::Ref<PlatformBorderCalculator> BuildPlatform(eng::Scene& scene, GameManager& gameManager,
                                                     glm::vec2 size) const;
    // A static wall with a tag ("WallAi" or "WallPlayer").
    eng::SceneObject& BuildWall(eng::Scene& scene, glm::vec3 position, glm::vec3 size,
                                const std::string& tag) const;

private:
    static void AddPilot(Character& character, const PilotSettings& settings,
                         const eng::Ref<PlayerDataSo>& identity);

    Settings _settings;
    std::unique_ptr<eng::Prefab> _brick;
    std::unique_ptr<eng::Prefab> _column;
    std::unique_ptr<eng::Prefab> _destroyEffect;
    std::unique_ptr<eng::Prefab> _point;
    std::vector<std::unique_ptr<eng::Material>> _materials;
    std::vector<std::unique_ptr<PlayerDataSo>> _identities;
    std::vector<eng::Ref<PlayerDataSo>> _identitiesView;
    eng::Ref<eng::Material> _bodyMaterial;
};

}  // namespace game
