#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/ArenaKit.h"
#include "harness/TinyLevel.h"
#include "tests/support/HeadlessTest.h"

namespace test {

// A level with the brick arena: the tiny level's flow, the arena's services, three identities
// (Red, Blue, Green on layers 8-10) and the characters a test asks for. Characters are moved by
// setting their nodes; bricks are placed by hand from the brick pool.
class ArenaTest : public HeadlessTest {
protected:
    static constexpr float FAR_AWAY = 50.0f;

    // Columns stay where they were left (no trailing), so a test can lay a staircase out in
    // the open and touch one column at a time.
    static game::ArenaKit::Settings StillColumns() {
        game::ArenaKit::Settings settings;
        settings.brickPoolSize = 48;
        settings.effectPoolSize = 8;
        settings.posLerpMult = 0.0f;
        settings.rotLerpMult = 0.0f;
        return settings;
    }

    // Builds the level with the given characters (built in this order, after the services);
    // `more` adds further pieces (creators, walls) to the scene being built.
    void BuildArena(const std::vector<game::ArenaKit::CharacterSettings>& characters,
                    const game::ArenaKit::Settings& settings = StillColumns(),
                    const std::function<void(eng::Scene&)>& more = {}) {
        kit = std::make_unique<game::ArenaKit>(settings);
        red = kit->AddIdentity("Red", {0.9f, 0.2f, 0.2f, 1.0f}, 8);
        blue = kit->AddIdentity("Blue", {0.2f, 0.4f, 0.9f, 1.0f}, 9);
        green = kit->AddIdentity("Green", {0.2f, 0.8f, 0.3f, 1.0f}, 10);
        std::vector<game::ArenaKit::CharacterSettings> wanted = characters;
        for (auto& character : wanted) {
            if (character.identity.Raw() == nullptr)
                character.identity = IdentityNamed(character.name);
        }
        LoadScene([&](eng::Scene& scene) {
            level = game::TinyLevel::Build(scene, levelSettings);
            kit->BuildServices(scene, *level.gameManager);
            if (platformSize) {
                borders = kit->BuildPlatform(scene, *level.gameManager, *platformSize);
                for (auto& character : wanted) {
                    if (character.pilot)
                        character.pilot->borders = borders;
                }
            }
            for (const auto& character : wanted)
                built.push_back(kit->BuildCharacter(scene, character));
            if (more)
                more(scene);
        });
        Frames(1);
    }

    // "Red", "Blue" or "Green" for the identity of that name; anything else: Red.
    eng::Ref<game::PlayerDataSo> IdentityNamed(const std::string& name) const {
        if (name.find("Blue") != std::string::npos)
            return blue;
        if (name.find("Green") != std::string::npos)
            return green;
        return red;
    }

    game::BrickManager& Stack(int character) {
        return *built.at(static_cast<size_t>(character)).brickManager;
    }
    eng::Node& Root(int character) { return built.at(static_cast<size_t>(character)).root->GetNode(); }
    eng::Node& Model(int character) { return built.at(static_cast<size_t>(character)).model->GetNode(); }

    // A collectable brick of `identity`, from the pool, lying at `position`.
    eng::Ref<game::Brick> PlaceBrick(const eng::Ref<game::PlayerDataSo>& identity, glm::vec3 position) {
        const eng::Ref<game::Brick> brick = game::PoolManager::Instance().brickPool->pool.Pull<game::Brick>();
        brick->InsertData(identity);
        brick->MakeCollectable();
        brick->GetNode().SetPosition(position);
        return brick;
    }

    // Runs frames until `condition` holds, at most `maxFrames`; returns whether it held.
    template <class Condition>
    static bool RunUntil(Condition condition, int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            Frames(1);
        }
        return condition();
    }

    // Lets a character collect `count` bricks of its own, at `position`, `position + step`, ...
    // and then takes it one step further. The newest column always follows the character, so
    // with still columns the one made j-th rests at `position + step * j` (the last one under
    // the character).
    void GiveColumns(int character, int count, glm::vec3 position, glm::vec3 step = {0.0f, 0.0f, 0.0f}) {
        game::BrickManager& stack = Stack(character);
        for (int i = 0; i < count; ++i) {
            Root(character).SetPosition(position + step * static_cast<float>(i));
            const int before = stack.CurrentBrickCount();
            PlaceBrick(stack.PlayerDataSo(), Root(character).Position());
            ASSERT_TRUE(RunUntil([&] { return stack.CurrentBrickCount() == before + 1; }));
            Frames(2);  // the new column settles under the character
        }
        Root(character).SetPosition(position + step * static_cast<float>(count));
        Frames(2);
    }

    // Bricks held by the columns of a stack, oldest column first.
    static std::vector<int> ColumnHeights(const game::BrickManager& stack) {
        std::vector<int> heights;
        for (const auto& column : stack.BrickLineHeads())
            heights.push_back(column->BrickCount());
        return heights;
    }

    game::TinyLevel::Settings levelSettings;  // read by BuildArena
    // Read by BuildArena: when set, a platform of this size (X, Z) is built before the
    // characters, and its border test given to every pilot.
    std::optional<glm::vec2> platformSize;
    eng::Ref<game::PlatformBorderCalculator> borders;
    std::unique_ptr<game::ArenaKit> kit;
    eng::Ref<game::PlayerDataSo> red;
    eng::Ref<game::PlayerDataSo> blue;
    eng::Ref<game::PlayerDataSo> green;
    game::TinyLevel level;
    std::vector<game::ArenaKit::Character> built;
};

}  // namespace test
