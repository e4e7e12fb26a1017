// Level scenes built from the shipped level files, played through their interface.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/PlayerDataSo.h"
#include "game/actors/RagDoll.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/LeaderBoardRowLook.h"
#include "game/bricks/PlayerBrickCountUi.h"
#include "game/characters/Mover.h"
#include "game/economy/CoinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SwervePanel.h"
#include "game/flow/UiItem.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/Defs.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

constexpr glm::vec2 SCREEN_MIDDLE{540.0f, 960.0f};

class LevelSceneTest : public test::HeadlessTest {
protected:
    // The shipped levels as the build list, starting at `first`.
    void LoadBuild(std::vector<game::LevelFile> levels, int first) {
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(
            std::move(levels), [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(first);
    }

    // A press and release at one point over two frames, then one more frame.
    static void Tap(glm::vec2 point) {
        auto script = std::make_unique<eng::ScriptedInput>();
        script->MousePress(eng::ScriptedInput::At::Frame(0), point)
            .MouseRelease(eng::ScriptedInput::At::Frame(1));
        eng::InputState::SetSource(std::move(script));
        Frames(3);
    }

    static std::vector<game::LevelFile> Shipped() {
        return game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    }

    bool Showing(int screen) const {
        return level.ui.screens.at(static_cast<size_t>(screen))->GetSceneObject().ActiveSelf();
    }

    bool StartScreenSays(const std::string& line) const {
        for (const eng::Ref<eng::Text>& text :
             level.ui.screens.at(0)->GetSceneObject().GetComponentsInChildren<eng::Text>()) {
            if (text->GetText() == line)
                return true;
        }
        return false;
    }

    game::LevelScene level;  // the level built last
};

// Rivals draw whom to chase from the registry's movers: every character of the level, the
// player's first, each listed once.
TEST_F(LevelSceneTest, EveryShippedLevelListsTheMoverOfEachOfItsCharacters) {
    const std::vector<game::LevelFile> levels = Shipped();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].file);
        LoadBuild(levels, static_cast<int>(i) + game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        std::vector<const game::Mover*> expected{level.player.mover.Get()};
        for (const game::ArenaKit::Character& rival : level.rivals)
            expected.push_back(rival.mover.Get());
        std::vector<const game::Mover*> listed;
        for (const eng::Ref<game::Mover>& mover : level.gameManager->AllPlayerData()->Movers())
            listed.push_back(mover.Get());
        EXPECT_EQ(listed.size(), 1 + levels[i].rivals.size());
        EXPECT_EQ(listed, expected);
    }
}

// Each shipped level waits at its start screen, and one tap anywhere starts the match: the play
// screen shows, the start screen's progress bar is gone, characters run and bricks appear.
TEST_F(LevelSceneTest, EveryShippedLevelStartsWithOneTap) {
    const std::vector<game::LevelFile> levels = Shipped();
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].file);
        LoadBuild(levels, static_cast<int>(i) + game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        EXPECT_EQ(level.rivals.size(), levels[i].rivals.size());
        EXPECT_EQ(level.ui.members.size(), levels[i].rivals.size() + 1);
        Frames(30);
        const glm::vec3 start = level.player.root->GetNode().Position();
        EXPECT_FALSE(level.gameManager->isGameStarted);
        EXPECT_TRUE(Showing(0));
        EXPECT_TRUE(StartScreenSays("hold and drag to run"));
        EXPECT_FLOAT_EQ(level.matchTimer->TimerValue(), 0.0f);  // not started yet

        Tap(SCREEN_MIDDLE);
        EXPECT_TRUE(level.gameManager->isGameStarted);
        EXPECT_FALSE(Showing(0));
        EXPECT_TRUE(Showing(1));
        EXPECT_FALSE(level.ui.levelProgressBar->ActiveSelf());
        EXPECT_FALSE(level.ui.swervePanel->GetNode().Parent()->Owner().ActiveSelf());

        Seconds(1.0);
        EXPECT_GT(glm::distance(level.player.root->GetNode().Position(), start), 2.0f);
        EXPECT_LT(level.matchTimer->TimerValue(), levels[i].matchSeconds);
        EXPECT_EQ(eng::RenderSettings::SkyMaterial()->Name(), "Sky");
        EXPECT_EQ(eng::RenderSettings::FogColor(), levels[i].environment.fogColor);
        EXPECT_TRUE(level.camera->depthTextureMode);
        // The scene's own managers: the camera manager hands out the level's camera, the
        // global references reach the level's pools, and the wallet is there.
        EXPECT_EQ(game::CameraManager::Instance().MainCamera().Get(), level.camera.Get());
        EXPECT_EQ(game::GlobalReferences::Instance().poolManager.Get(), level.poolManager.Get());
        EXPECT_FALSE(game::CoinManager::IsNull());
        // Every level scene so far has logged its camera manager's line once, and nothing else.
        EXPECT_EQ(ErrorsContaining(game::LevelBuilder::CAMERA_MANAGER_ERROR), static_cast<int>(i) + 1);
        EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
            << testing::PrintToString(CapturedLines());
    }
}

// A ring on the ground under the player's character alone, and its leaderboard row a solid plate
// in its colour; a knocked-out rival's row fades where it stands, with its last count.
TEST_F(LevelSceneTest, ThePlayerIsMarkedAndAKnockedOutRowFadesInPlace) {
    LoadBuild(Shipped(), game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
    Frames(2);
    const auto marker = [](const game::ArenaKit::Character& character) {
        return character.root->GetNode().Find(game::LevelBuilder::PLAYER_MARKER_NAME);
    };
    ASSERT_NE(marker(level.player), nullptr);
    EXPECT_TRUE(marker(level.player)->Owner().GetComponent<eng::MeshRenderer>());
    for (const game::ArenaKit::Character& rival : level.rivals)
        EXPECT_EQ(marker(rival), nullptr);

    const auto rowOf = [this](const game::ArenaKit::Character& character) {
        for (const eng::Ref<game::LeaderBoardMember>& member : level.ui.members) {
            if (member->BrickManager() == character.brickManager)
                return member;
        }
        return eng::Ref<game::LeaderBoardMember>();
    };
    const auto back = [](const eng::Ref<game::LeaderBoardMember>& row) {
        return row->GetComponent<eng::Image>()->Color();
    };
    // The rows come to life with the play screen.
    Tap(SCREEN_MIDDLE);
    const glm::vec4 playerColor = level.player.brickManager->PlayerDataSo()->playerColor;
    EXPECT_EQ(glm::vec3(back(rowOf(level.player))), glm::vec3(playerColor));
    const eng::Ref<game::LeaderBoardMember> rival = rowOf(level.rivals.front());
    EXPECT_NE(glm::vec3(back(rival)), glm::vec3(playerColor));
    const glm::vec4 before = back(rival);
    const int place = rival->GetNode().SiblingIndex();
    eng::OwnedEventTestPeer::Invoke(level.rivals.front().brickManager->onKilled);
    Frames(2);
    EXPECT_TRUE(rival->GetComponent<game::LeaderBoardRowLook>()->IsDimmed());
    EXPECT_FLOAT_EQ(back(rival).w, before.w * game::LeaderBoardRowLook::KNOCKED_OUT_OPACITY);
    EXPECT_TRUE(rival->GetSceneObject().ActiveSelf());
    EXPECT_EQ(rival->GetNode().SiblingIndex(), place);
    EXPECT_FALSE(rowOf(level.player)->GetComponent<game::LeaderBoardRowLook>()->IsDimmed());
}

TEST_F(LevelSceneTest, TheMatchTimerEndsTheMatchAndFreezesTheGame) {
    std::vector<game::LevelFile> levels = Shipped();
    levels.front().matchSeconds = 2.0f;
    LoadBuild(levels, game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
    Frames(2);
    Tap(SCREEN_MIDDLE);
    Seconds(1.5);
    EXPECT_EQ(InfosContaining("TIMER ENDED"), 0);
    Seconds(1.0);
    EXPECT_EQ(InfosContaining("TIMER ENDED"), 1);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    // The top row decides: one panel, the other stays hidden.
    EXPECT_NE(level.ui.winPanel->ActiveSelf(), level.ui.losePanel->ActiveSelf());
    EXPECT_EQ(ErrorsBesides(game::LevelBuilder::CAMERA_MANAGER_ERROR), 0)
        << testing::PrintToString(CapturedLines());
}

// Creators far faster than anyone collects stop at the level's ceiling on bricks in play, each
// saying so once, and put piles down again as bricks go back to the pool.
TEST_F(LevelSceneTest, CreatorsSkipTheirTurnsAtTheCeilingOnBricksInPlay) {
    struct Row {
        const char* what;
        std::optional<int> maxBricksInPlay;  // none: the default
    };
    for (const Row& row : {Row{"a ceiling of its own", 200}, Row{"the default ceiling", std::nullopt}}) {
        SCOPED_TRACE(row.what);
        std::vector<game::LevelFile> levels = Shipped();
        game::LevelFile& runaway = levels.front();
        if (row.maxBricksInPlay)
            runaway.maxBricksInPlay = *row.maxBricksInPlay;
        const int ceiling = runaway.maxBricksInPlay;
        // Between the player and the rivals, out of their reach while the match waits for a tap.
        runaway.creators.clear();
        for (int i = 0; i < 16; ++i)
            runaway.creators.push_back(
                {.kind = game::LevelFile::CreatorKind::Fixed,
                 .periodSeconds = 0.05f,
                 .pileSize = {20.0f, 20.0f},
                 .position = {-7.5f + 5.0f * (i % 4), 0.0f, -2.0f + 4.0f / 3.0f * (i / 4)}});
        eng::Log::ClearCaptured();
        LoadBuild(levels, game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        const game::PoolPattern& pool = game::PoolManager::Instance().brickPool->pool;
        const auto skips = [] { return WarningsContaining("skips its piles"); };

        // Without the ceiling 6,400 bricks would come into play every second.
        Seconds(static_cast<double>(ceiling) / 6400.0 + 0.5);
        EXPECT_LE(pool.TakenCount(), ceiling);
        EXPECT_GT(pool.TakenCount(), ceiling - 20);
        EXPECT_EQ(skips(), 16) << testing::PrintToString(CapturedLines());
        Seconds(0.5);
        EXPECT_EQ(skips(), 16) << "a line a skipped turn";

        const std::vector<eng::Ref<game::Brick>> inPlay =
            eng::SceneManager::ActiveScene().FindObjectsOfType<game::Brick>();
        for (size_t i = 0; i < 100; ++i)
            inPlay.at(i)->SendToPool();
        ASSERT_LE(pool.TakenCount(), ceiling - 100);
        Seconds(0.1);
        EXPECT_GT(pool.TakenCount(), ceiling - 20);
        EXPECT_LE(pool.TakenCount(), ceiling);
    }
}

// The start-up scene opens the stored level; next moves on and wraps from the last level to the
// first, while the displayed number only grows.
TEST_F(LevelSceneTest, TheLoaderAndNextLoopThroughTheLevels) {
    const std::vector<game::LevelFile> levels = Shipped();
    const int count = static_cast<int>(levels.size());
    eng::SaveStore::SetInt(game::Defs::SAVE_KEY_LEVEL, count);  // the second-to-last level
    eng::SaveStore::SetInt(game::Defs::SAVE_KEY_FAKE_LEVEL, 7);
    LoadBuild(levels, 0);
    Frames(3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), count);
    EXPECT_EQ(eng::SceneManager::ActiveScene().Name(), levels[count - 2].name);

    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        level.levelManager->NextLevel();
        Frames(2);
        visited.push_back(eng::SceneManager::ActiveSceneBuildIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{count + 1, 2, 3}));
    EXPECT_EQ(level.levelManager->FakeLevelNum(), 10);
    EXPECT_EQ(eng::SaveStore::GetInt(game::Defs::SAVE_KEY_LEVEL), 3);
}

// A knocked-out character's floating count goes with the character, whose object the knock-out
// deactivates, and not with its thrown ragdoll: it is not seen for the rest of the match.
TEST_F(LevelSceneTest, AKnockedOutCharactersCountLabelIsHiddenWithTheCharacter) {
    LoadBuild(Shipped(), game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
    Frames(2);
    Tap(SCREEN_MIDDLE);
    game::BrickManager& player = *level.player.brickManager;
    const eng::Ref<game::Brick> brick = game::PoolManager::Instance().brickPool->pool.Pull<game::Brick>();
    brick->InsertData(player.PlayerDataSo());
    brick->MakeCollectable();
    brick->GetNode().SetPosition(level.player.root->GetNode().Position());
    for (int frame = 0; frame < 60 && player.CurrentBrickCount() == 0; ++frame)
        Frames(1);
    ASSERT_EQ(player.CurrentBrickCount(), 1);

    const game::ArenaKit::Character& rival = level.rivals.at(0);
    const auto labels = [](const eng::SceneObject& object) {
        return object.GetComponentsInChildren<game::PlayerBrickCountUi>(true);
    };
    ASSERT_EQ(labels(*rival.root).size(), 1u);
    // With no column of its own, the rival loses to the player's column of one brick.
    for (int frame = 0; frame < 60 && rival.root->ActiveSelf(); ++frame) {
        rival.root->GetNode().SetPosition(player.BrickLineHeads().front()->GetNode().Position());
        Frames(1);
    }
    ASSERT_FALSE(rival.root->ActiveSelf());
    EXPECT_TRUE(rival.ragDoll->GetSceneObject().ActiveInHierarchy());  // thrown, on its own
    EXPECT_TRUE(labels(rival.ragDoll->GetSceneObject()).empty());
    const std::vector<eng::Ref<game::PlayerBrickCountUi>> kept = labels(*rival.root);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0]->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(level.player.root->GetComponentsInChildren<game::PlayerBrickCountUi>().size() == 1u);
}

// Ragdolls thrown down in the middle of a match among the bricks lying there make no pair with
// any brick, lying, pooled or carried: nothing in the match reads a limb touching a brick.
TEST_F(LevelSceneTest, ThrownRagdollsMakeNoPairWithBricks) {
    LoadBuild(Shipped(), game::LevelManager::FIRST_LEVEL_BUILD_INDEX + 5);
    Tap(SCREEN_MIDDLE);
    Seconds(3.0);
    const std::vector<eng::Ref<game::Brick>> bricks =
        eng::SceneManager::ActiveScene().FindObjectsOfType<game::Brick>(true);
    std::vector<glm::vec3> lying;
    for (const eng::Ref<game::Brick>& brick : bricks) {
        if (!brick->GetNode().Parent() && brick->GetComponent<eng::Collider>()->IsActiveAndEnabled())
            lying.push_back(brick->GetNode().Position());
    }
    ASSERT_GE(lying.size(), level.rivals.size());
    for (size_t r = 0; r < level.rivals.size(); ++r) {
        eng::Node& ragDoll = level.rivals[r].ragDoll->GetNode();
        ragDoll.Detach();
        ragDoll.SetPosition(lying[r]);
        level.rivals[r].ragDoll->ActivateRagDoll(true);
    }
    Seconds(2.0);
    for (const game::ArenaKit::Character& rival : level.rivals) {
        for (eng::Node* limb : rival.ragDoll->GetNode().Children()) {
            for (const eng::Ref<game::Brick>& brick : bricks) {
                ASSERT_TRUE(eng::Physics::GetIgnoreLayerCollision(limb->Owner().Layer(),
                                                                  brick->GetSceneObject().Layer()))
                    << limb->Owner().Name() << " pairs with a brick on layer "
                    << brick->GetSceneObject().Layer();
            }
        }
    }
}

}  // namespace
