#include "game/characters/MatchSounds.h"

#include <string>

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/WinLoseManager.h"
#include "tests/support/ArenaTest.h"

namespace {

constexpr glm::vec3 RUNNER_HOME{0.0f, 0.0f, -20.0f};
constexpr glm::vec3 COLUMN_STEP{2.0f, 0.0f, 0.0f};

// Red (the player) and Blue in the arena kit's scene, which carries the match's sounds.
class MatchSoundsTest : public test::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        BuildArena({{.name = "Red", .isPlayer = true, .position = RUNNER_HOME}, {.name = "Blue"}});
        sounds = eng::SceneManager::ActiveScene().FindObjectOfType<game::MatchSounds>();
        // A fatal failure in SetUp keeps the test body from running, so no test dereferences an
        // empty reference.
        ASSERT_TRUE(sounds);
    }

    // The clip the effects' source is playing; empty when it is silent.
    std::string Playing() const {
        // The order of the checks matters: the clip is dereferenced only once the source exists
        // and is playing.
        const eng::Ref<eng::AudioSource> source = sounds->GetComponent<eng::AudioSource>();
        return source && source->IsPlaying() ? source->Clip()->Name() : std::string();
    }
    float Volume() const { return sounds->GetComponent<eng::AudioSource>()->Volume(); }

    eng::Ref<game::MatchSounds> sounds;
};

TEST_F(MatchSoundsTest, OnlyThePlayersCollectionsPop) {
    GiveColumns(0, 1, RUNNER_HOME);
    // The rival collects too, as the counterpart: a pop of its own would raise the count to 2 or
    // fail the parent check.
    GiveColumns(1, 1, {});
    const auto collectSources = eng::SceneManager::ActiveScene().FindObjectsOfType<eng::AudioSource>();
    int pops = 0;
    for (const auto& source : collectSources) {
        if (source->Clip() && source->Clip()->Name() == "CollectPop") {
            ++pops;
            EXPECT_EQ(source->GetNode().Parent(), &Root(0));
        }
    }
    EXPECT_EQ(pops, 1);
    // The pop has its own source under the player's root, so the effects' source stays silent.
    EXPECT_EQ(Playing(), "");
}

// Touching a rival's column k takes that column and the older ones.
struct RivalHitCase {
    int rivalColumns;
    int touchedColumn;
    const char* sound;
};

class MatchSoundsHitTest : public MatchSoundsTest, public ::testing::WithParamInterface<RivalHitCase> {};

TEST_P(MatchSoundsHitTest, ARivalsLossThudsSoftlyAndItsLastColumnSweepsDown) {
    const RivalHitCase c = GetParam();
    GiveColumns(1, c.rivalColumns, {}, COLUMN_STEP);
    GiveColumns(0, 5, RUNNER_HOME);
    // The player is put k steps along x: x = 2 for column 1, x = 4 for column 2.
    Root(0).SetPosition(COLUMN_STEP * static_cast<float>(c.touchedColumn));
    // Waiting ends at the first clip heard, so that is the one compared below.
    ASSERT_TRUE(RunUntil([&] { return !Playing().empty(); }, 10));
    EXPECT_EQ(Stack(1).CurrentBrickCount(), c.rivalColumns - c.touchedColumn);
    EXPECT_EQ(Playing(), c.sound);
    EXPECT_FLOAT_EQ(Volume(), game::MatchSounds::RIVAL_VOLUME);
}

INSTANTIATE_TEST_SUITE_P(Losses, MatchSoundsHitTest,
                         ::testing::Values(RivalHitCase{3, 1, "HitSound"},
                                           RivalHitCase{2, 2, "KnockOutSound"}));

// The outcome itself plays the jingle, on a source of its own, whatever state the state machine
// is in; the knock-out that decides a lost match does not cut it.
class MatchSoundsOutcomeTest : public MatchSoundsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        test::ArenaTest::SetUp();
        BuildArena({{.name = "Red", .isPlayer = true, .position = RUNNER_HOME}, {.name = "Blue"}},
                   StillColumns(), [this](eng::Scene& scene) {
                       game::WinLoseManager& outcome =
                           scene.CreateObject("WinLoseManager").AddComponent<game::WinLoseManager>();
                       outcome.SetGameTimer(level.matchTimer);
                       outcome.SetWinPanel(scene.CreateObject("WinPanel"));
                       outcome.SetLosePanel(scene.CreateObject("LosePanel"));
                   });
        sounds = eng::SceneManager::ActiveScene().FindObjectOfType<game::MatchSounds>();
        ASSERT_TRUE(sounds);
    }

    std::string Jingle() const {
        for (const eng::Ref<eng::AudioSource>& source :
             sounds->GetSceneObject().GetComponents<eng::AudioSource>()) {
            if (source->IsPlaying() &&
                (source->Clip()->Name() == "WinSound" || source->Clip()->Name() == "LoseSound"))
                return source->Clip()->Name();
        }
        return {};
    }
};

// Won: the outcome event; lost: the player's knock-out, whose sweep plays in the same frame.
TEST_P(MatchSoundsOutcomeTest, TheDecisionPlaysItsJingle) {
    const bool won = GetParam();
    if (won) {
        game::WinLoseManager::onGameEnded.Invoke(true);
        EXPECT_EQ(Jingle(), "WinSound");
        return;
    }
    GiveColumns(0, 1, RUNNER_HOME);
    GiveColumns(1, 3, {}, COLUMN_STEP);
    Root(0).SetPosition(COLUMN_STEP);
    ASSERT_TRUE(RunUntil([&] { return Playing() == "KnockOutSound"; }, 20));
    EXPECT_EQ(Jingle(), "LoseSound");
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, MatchSoundsOutcomeTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Won" : "Lost"; });

}  // namespace
