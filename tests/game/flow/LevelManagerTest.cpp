#include "game/flow/LevelManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/storage/SaveStore.h"
#include "game/flow/ISaveAndLoad.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/UiManager.h"
#include "game/foundation/AssemblyManager.h"
#include "game/foundation/Defs.h"
#include "game/types/GameTypes.h"
#include "tests/engine/storage/UserFilesTest.h"
#include "tests/game/flow/FlowTest.h"

namespace {

using eng::SaveStore;
using game::Defs;

constexpr int LEVEL_COUNT = 3;  // build indices 2, 3 and 4 of five scenes

class LevelManagerTest : public test::FlowTest {
protected:
    static void Store(int level, int fakeLevel) {
        SaveStore::SetInt(Defs::SAVE_KEY_LEVEL, level);
        SaveStore::SetInt(Defs::SAVE_KEY_FAKE_LEVEL, fakeLevel);
    }
    static void ExpectStored(int level, int fakeLevel) {
        EXPECT_EQ(SaveStore::GetInt(Defs::SAVE_KEY_LEVEL), level);
        EXPECT_EQ(SaveStore::GetInt(Defs::SAVE_KEY_FAKE_LEVEL), fakeLevel);
    }
    // Closes the stores and the engine and starts again from the start-up scene.
    void Restart() {
        SaveStore::Close();
        eng::Engine::Reset();
        LoadBuild(LEVEL_COUNT, 0);
    }
    // The win screen is shown first, because the click goes to a fixed point on the screen where
    // the next button has to be.
    void ClickNext() {
        _level.uiManager->ShowScreen("winScreen");
        Click(game::TinyLevel::NEXT_BUTTON_POINT);
    }
};

TEST_F(LevelManagerTest, OnAFirstRunTheLoaderOpensTheFirstLevelOneFrameAfterItsFirstFrame) {
    LoadBuild(LEVEL_COUNT, 0);
    Frames(1);
    // The loader leaves scene 0 active for the whole first frame and switches in the second.
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 0);
    Frames(1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 2);
    // With nothing stored, the level defaults to build index 2 and the displayed number to 1.
    EXPECT_EQ(CapturedLines(), (std::vector<std::string>{"<b><color=red>LEVEL NUM : 2</color></b>",
                                                         "<b><color=red>FAKE LEVEL NUM : 1</color></b>"}));
    EXPECT_FALSE(SaveStore::HasKey(Defs::SAVE_KEY_LEVEL));  // reading writes nothing
}

TEST_F(LevelManagerTest, ALoaderWithADelayWaitsForIt) {
    std::vector<eng::SceneBuilder> builders = game::TinyLevel::BuildList(LEVEL_COUNT, {});
    // Only the start-up scene is replaced, by one whose loader has a delay; the level scenes stay
    // as BuildList made them.
    builders[0].build = [](eng::Scene& scene) {
        game::SceneLoader& loader = scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
        loader.SetStartWithDelay(true);
        loader.SetDelayDuration(0.5f);
    };
    Store(3, 2);
    eng::SceneManager::SetBuildList(std::move(builders));
    eng::SceneManager::LoadSceneImmediate(0);
    // At sixty frames a second, 29 frames are about 0.48 s and 32 are about 0.53 s, one on each
    // side of the 0.5 s delay.
    Frames(29);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 0);
    Frames(3);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3);
    EXPECT_EQ(InfosContaining("FAKE LEVEL NUM : 2"), 1);
}

TEST_F(LevelManagerTest, NextLevelWrapsToTheFirstLevelWhileTheDisplayedNumberGrows) {
    // Index 4 is the last of the levels 2 to 4, so next goes back to 2 while the displayed number
    // goes from 7 to 8.
    Store(4, 7);
    LoadBuild(LEVEL_COUNT, 4);
    ClickNext();
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 2);
    ExpectStored(2, 8);
    EXPECT_EQ(_level.levelManager->LevelNumIndex(), 2);
    EXPECT_EQ(_level.levelManager->FakeLevelNum(), 8);

    ClickNext();
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3);
    ExpectStored(3, 9);
}

TEST_F(LevelManagerTest, TheLevelAndItsNumberAreWrittenTogetherOrNotAtAll) {
    Store(3, 9);
    LoadBuild(LEVEL_COUNT, 3);
    const std::filesystem::path file = eng::UserDirectories::DataDirectory() / "save.json";
    // Reads the raw bytes of the save file, so the comparison notices a change of any kind and not
    // just one in the two values.
    const auto read = [&file] {
        std::ifstream stream(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    };
    const std::string before = read();
    {
        // Level 4 is as long as 3 but number 10 is a byte longer than 9: a write of the level
        // alone would fit, one of both does not.
        const test::FileSizeLimit limit(before.size());
        ClickNext();
    }
    EXPECT_EQ(read(), before);
    EXPECT_EQ(ErrorsContaining("Save store: could not write"), 1);
}

TEST_F(LevelManagerTest, RetryReloadsTheLevelAndWritesNothing) {
    Store(3, 5);
    LoadBuild(LEVEL_COUNT, 3);
    // This reference turns false once its level manager is destroyed. That shows the scene was
    // really reloaded, which the unchanged build index alone could not.
    const eng::Ref<game::LevelManager> before = _level.levelManager;
    _level.uiManager->ShowScreen("loseScreen");
    Click(game::TinyLevel::RETRY_BUTTON_POINT);
    EXPECT_FALSE(before);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3);
    ExpectStored(3, 5);
    EXPECT_EQ(_level.levelManager->FakeLevelNum(), 5);
}

TEST_F(LevelManagerTest, PauseFocusAndQuitEachSaveThePair) {
    // The lambdas capture nothing, so they convert to plain function pointers and fit in one list.
    for (const auto& send : std::vector<void (*)()>{[] { eng::Application::Pause(true); },
                                                    [] { eng::Application::Focus(false); },
                                                    [] { eng::Application::SendQuit(); }}) {
        // Both keys are removed in each round, so the pair found afterwards must come from this
        // round's event and not from the one before.
        SaveStore::DeleteKey(Defs::SAVE_KEY_LEVEL);
        SaveStore::DeleteKey(Defs::SAVE_KEY_FAKE_LEVEL);
        eng::Engine::Reset();
        LoadBuild(LEVEL_COUNT, 2);
        send();
        // Scene 2 was loaded directly and no number was stored, so the pair is that index and the
        // default displayed number 1.
        ExpectStored(2, 1);
    }
}

TEST_F(LevelManagerTest, AfterARestartTheLoaderOpensTheLevelReached) {
    LoadBuild(LEVEL_COUNT, 0);
    Frames(2);
    // Moves from level 2 with number 1 to level 3 with number 2, the pair that the restart has to
    // find again.
    ClickNext();
    ASSERT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3);
    eng::Application::Pause(true);

    Restart();
    Frames(2);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3);
    EXPECT_EQ(InfosContaining("FAKE LEVEL NUM : 2"), 1);
}

TEST_F(LevelManagerTest, AStoredLevelOutsideTheBuildPlaysTheFirstLevelWithAWarning) {
    // 5 and 9 lie past the last index 4, and 0 and -3 below the levels. 1 is a scene of the build,
    // but comes before the first level.
    for (const int stored : {5, 9, 1, 0, -3}) {
        eng::Engine::Reset();
        // The captured lines are cleared in each round, so the counts below belong to one stored
        // value.
        eng::Log::ClearCaptured();
        Store(stored, 4);
        LoadBuild(LEVEL_COUNT, 0);
        Frames(2);
        EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 2) << stored;
        EXPECT_EQ(InfosContaining("LEVEL NUM : 2"), 1) << stored;
        EXPECT_EQ(WarningsContaining("Stored level " + std::to_string(stored) + " is not a level scene"), 2)
            << stored;  // the loader's and the level's
        EXPECT_EQ(ErrorsContaining("couldn't be loaded"), 0) << stored;

        // The bad index is replaced but the displayed number is kept: next goes from 2 to 3 and
        // from 4 to 5.
        ClickNext();
        EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 3) << stored;
        ExpectStored(3, 5);
    }
}

TEST_F(LevelManagerTest, TheLevelManagerIsAmongTheSavingClasses) {
    game::RegisterGameTypes(eng::TypeRegistry::Global());
    std::vector<std::string> names;
    for (const eng::TypeInfo* type :
         game::AssemblyManager::GetClassesImplementedInterface<game::ISaveAndLoad>()) {
        names.push_back(type->name);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "LevelManager"), names.end());
}

}  // namespace
