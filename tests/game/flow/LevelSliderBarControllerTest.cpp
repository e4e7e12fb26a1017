// The level progress bar: the knob's cycle, the pages of level numbers and their stored keys.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelSliderBarController.h"
#include "game/foundation/Defs.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/support/RenameGate.h"

namespace {

using game::LevelSliderBarController;

class LevelSliderBarControllerTest : public test::FlowTest {
protected:
    // One level scene start at displayed level `fakeLevel`, on whatever the stores hold.
    void StartLevel(int fakeLevel) {
        eng::SaveStore::SetInt(game::Defs::SAVE_KEY_FAKE_LEVEL, fakeLevel);
        LoadBuild(1, 2);
        Frames(1);
    }
    std::string Labels() const {
        std::string shown;
        for (const auto& label : _level.levelSliderBar->GetSceneObject()
                                     .GetNode()
                                     .Parent()
                                     ->Owner()
                                     .GetComponentsInChildren<eng::Text>())
            shown += (shown.empty() ? "" : " ") + label->GetText();
        return shown;
    }
    float Knob() const { return _level.levelSliderBar->GetComponent<eng::Slider>()->Value(); }
};

// A fresh device, one start per level passed, then a retry of level 5.
TEST_F(LevelSliderBarControllerTest, KnobAndPagesFollowTheLevelsPlayed) {
    struct Row {
        int fakeLevel;
        float knob;  // in thirds of the bar
        const char* labels;
        int pageAfter;
        int counterAfter;
    };
    const std::vector<Row> rows{
        {1, 0, "1 2 3 4", 0, 1}, {2, 1, "1 2 3 4", 0, 2}, {3, 2, "1 2 3 4", 0, 3},
        {4, 3, "1 2 3 4", 1, 1}, {5, 1, "4 5 6 7", 1, 2}, {5, 2, "4 5 6 7", 1, 3},
        {6, 3, "4 5 6 7", 1, 1}, {7, 1, "4 5 6 7", 2, 2}, {8, 2, "7 8 9 10", 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fakeLevel);
        StartLevel(row.fakeLevel);
        EXPECT_FLOAT_EQ(Knob(), row.knob / 3.0f);
        EXPECT_EQ(Labels(), row.labels);
        EXPECT_EQ(eng::PreferenceStore::GetInt(LevelSliderBarController::PAGE_KEY), row.pageAfter);
        EXPECT_EQ(eng::PreferenceStore::GetInt(LevelSliderBarController::COMPLETED_LEVEL_KEY),
                  row.counterAfter);
    }
}

TEST_F(LevelSliderBarControllerTest, AStoredCounterOutsideTheCycleStillPlacesTheKnob) {
    eng::PreferenceStore::SetInt(LevelSliderBarController::COMPLETED_LEVEL_KEY, 6);
    StartLevel(1);
    EXPECT_FLOAT_EQ(Knob(), 2.0f / 3.0f);  // 6 mod 4
    EXPECT_EQ(eng::PreferenceStore::GetInt(LevelSliderBarController::COMPLETED_LEVEL_KEY), 7);
}

// The start that turns the page moves the knob's counter too; a kill among its writes keeps the
// two together, so the next start does not show the knob on the page before.
TEST_F(LevelSliderBarControllerTest, AKillAtAnyWriteOfAPageTurnKeepsTheCounterAndThePageTogether) {
    int kills = 0;
    test::KillAtEachRename(
        [] {
            eng::Engine::Reset();
            eng::PreferenceStore::SetInts({{LevelSliderBarController::COMPLETED_LEVEL_KEY, 3},
                                           {LevelSliderBarController::PAGE_KEY, 0}});
            eng::SaveStore::SetInt(game::Defs::SAVE_KEY_FAKE_LEVEL, 4);
        },
        [this] {
            LoadBuild(1, 2);
            Frames(1);
        },
        [&kills](int killedAt) {
            eng::PreferenceStore::Close();  // as the next start reads it
            const int counter = eng::PreferenceStore::GetInt(LevelSliderBarController::COMPLETED_LEVEL_KEY);
            const int page = eng::PreferenceStore::GetInt(LevelSliderBarController::PAGE_KEY);
            SCOPED_TRACE(killedAt);
            kills += killedAt >= 0 ? 1 : 0;
            EXPECT_TRUE((killedAt >= 0 && counter == 3 && page == 0) || (counter == 1 && page == 1))
                << "counter " << counter << " on page " << page;
        });
    if (!IsSkipped()) {
        EXPECT_GE(kills, 1);
    }
}

}  // namespace
