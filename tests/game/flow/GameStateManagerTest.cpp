/*
 * Steps a level's state machine and checks which screens each step leaves on. Most tests load a
 * tiny level, take the manager from _level and advance it with NextState or with a scripted click
 * on the start button. Screens are compared as lists of active flags in the order of the level's
 * screens. The last test builds a UiManager without a level, to check the rules for showing
 * screens and other items by themselves.
 */
#include "game/flow/GameStateManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/flow/GameStates.h"
#include "game/flow/UiManager.h"
#include "tests/game/flow/FlowTest.h"

namespace {

using GameStateManagerTest = test::FlowTest;

std::vector<bool> ScreensShown(const game::TinyLevel& level) {
    std::vector<bool> shown;
    // ActiveSelf is the object's own flag, so the result does not depend on whether a parent is
    // active.
    for (const eng::Ref<game::UiItem>& screen : level.screens)
        shown.push_back(screen->GetSceneObject().ActiveSelf());
    return shown;
}

TEST_F(GameStateManagerTest, ALoadedLevelStartsInTheStartStateWithoutSwitchingScreens) {
    // Index 2 is the first level, after the start-up and workshop scenes.
    LoadBuild(1, 2);
    const eng::Ref<game::GameStateManager> states = _level.gameStateManager;
    ASSERT_EQ(states->states.size(), 4u);
    EXPECT_TRUE(states->states[0].As<game::GameState01_0Start>());
    EXPECT_TRUE(states->states[3].As<game::GameState03_1Win>());
    EXPECT_EQ(states->CurrentState(), states->states[0]);
    EXPECT_EQ(states->IndexInList(), 0);
    // The states are components on the manager's own object, not objects of their own.
    EXPECT_EQ(&states->states[0]->GetSceneObject(), &states->GetSceneObject());
    EXPECT_EQ(ScreensShown(_level), (std::vector<bool>{true, false, false, false}));  // as the scene set them
}

TEST_F(GameStateManagerTest, AStartClickShowsTheGamePlayScreenOnly) {
    LoadBuild(1, 2);
    Click(game::TinyLevel::START_BUTTON_POINT);
    EXPECT_EQ(ScreensShown(_level), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(_level.gameStateManager->CurrentState().As<game::GameState02_0Playing>());
}

TEST_F(GameStateManagerTest, ThreeStepsForwardThenTheFourthFailsLeavingTheWinState) {
    LoadBuild(1, 2);
    const eng::Ref<game::GameStateManager> states = _level.gameStateManager;
    // The calls that take an argument leave the index where it is; only the bare call steps
    // forward.
    states->NextState(3);
    states->NextState(true);
    EXPECT_EQ(states->IndexInList(), 0);

    states->NextState();
    states->NextState();
    EXPECT_EQ(ScreensShown(_level), (std::vector<bool>{false, false, true, false}));
    states->NextState();
    EXPECT_EQ(ScreensShown(_level), (std::vector<bool>{false, false, false, true}));
    // The index moves before the state is looked up. The failing step therefore leaves it at 4,
    // one past the last of the four states, while the current state stays at the last one.
    EXPECT_THROW(states->NextState(), std::out_of_range);
    EXPECT_EQ(states->IndexInList(), 4);
    EXPECT_EQ(states->CurrentState(), states->states[3]);
}

TEST_F(GameStateManagerTest, AFailingStepFromAClickIsLoggedByTheEngineAndPlayGoesOn) {
    LoadBuild(1, 2);
    const eng::Ref<game::GameStateManager> states = _level.gameStateManager;
    for (int i = 0; i < 3; ++i)
        states->NextState();
    // The first step hid this screen, so without showing it again the click would have nothing to
    // hit.
    _level.screens[0]->GetSceneObject().SetActive(true);  // a start control still showing

    Click(game::TinyLevel::START_BUTTON_POINT);
    EXPECT_EQ(ErrorsContaining("IndexOutOfRangeError"), 1);
    EXPECT_EQ(ErrorsContaining("StartButton/Button.onClick"), 1);
    EXPECT_EQ(states->IndexInList(), 4);
    Frames(5);
    // The exception's name and the control's path were found in one and the same line, and five
    // more frames added no other.
    EXPECT_EQ(CapturedLines().size(), 1u);
}

TEST_F(GameStateManagerTest, AButtonReEnabledStillCallsItsHandlerOncePerClick) {
    LoadBuild(1, 2);
    eng::SceneObject& startScreen = _level.screens[0]->GetSceneObject();
    // A handler added on every enable and not removed on disable would now be attached twice, and
    // one click would take the index to 2 and not 1.
    startScreen.SetActive(false);
    startScreen.SetActive(true);
    Click(game::TinyLevel::START_BUTTON_POINT);
    EXPECT_EQ(_level.gameStateManager->IndexInList(), 1);
}

TEST_F(GameStateManagerTest, ScreensShowByExactIdAndOtherItemsOnlyEverShow) {
    std::vector<eng::Ref<game::UiItem>> screens;
    std::vector<eng::Ref<game::UiItem>> items;
    eng::Ref<game::UiManager> ui;
    LoadScene([&](eng::Scene& scene) {
        // Two screens share an id and a third differs from it only in case, so the test covers
        // both duplicates and exact matching.
        for (const char* id : {"startScreen", "winScreen", "winScreen", "WinScreen"}) {
            eng::Ref<game::UiItem> item = scene.CreateObject(id).AddComponent<game::UiItem>();
            item->id = id;
            screens.push_back(item);
        }
        for (const char* id : {"coins", "diamonds", "boost"}) {
            eng::SceneObject& object = scene.CreateObject(id);
            eng::Ref<game::UiItem> item = object.AddComponent<game::UiItem>();
            item->id = id;
            object.SetActive(std::string(id) == "boost");
            items.push_back(item);
        }
        ui = scene.CreateObject("Ui").AddComponent<game::UiManager>();
        ui->SetScreens(screens);
        ui->SetUiItems(items);
    });
    const auto shown = [](const std::vector<eng::Ref<game::UiItem>>& group) {
        std::vector<bool> active;
        for (const eng::Ref<game::UiItem>& item : group)
            active.push_back(item->GetSceneObject().ActiveSelf());
        return active;
    };
    ui->ShowScreen("winScreen");
    EXPECT_EQ(shown(screens), (std::vector<bool>{false, true, true, false}));
    // No screen has this id. The others are hidden all the same, which leaves none showing.
    ui->ShowScreen("loseScreen");
    EXPECT_EQ(shown(screens), (std::vector<bool>{false, false, false, false}));

    ui->ShowUi("coins");
    EXPECT_EQ(shown(items), (std::vector<bool>{true, false, true}));
    // Switched off by hand, to show that the next call does not bring back an item it was not
    // asked for.
    items[0]->GetSceneObject().SetActive(false);
    // An id that no item has is passed over, and "boost" stays on although it is not in the list.
    ui->ShowMultipleUis({"diamonds", "missing"});
    EXPECT_EQ(shown(items), (std::vector<bool>{false, true, true}));
}

}  // namespace
