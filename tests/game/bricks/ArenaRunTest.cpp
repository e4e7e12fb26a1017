// Longer runs of the arena with spawning, trailing columns and hits, checking after every frame
// the rules that must always hold: every stack is a staircase, every brick is in exactly one
// place, and a knocked-out character stays as it fell.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"
#include "harness/MatchInvariants.h"
#include "tests/support/ArenaTest.h"

namespace {

constexpr float SPAWN_AREA = 9.0f;  // square side, world units
constexpr float SPAWN_PERIOD_SECONDS = 0.12f;
constexpr float GATHER_SECONDS = 8.0f;

class ArenaRunTest : public test::ArenaTest {
protected:
    void BuildRun(uint32_t seed) {
        eng::Random::InitState(seed);
        levelSettings.matchSeconds = 600.0f;
        game::ArenaKit::Settings settings;
        settings.brickPoolSize = 64;
        BuildArena(
            {{.name = "Red", .isPlayer = true, .position = {3.0f, 0.0f, 0.0f}},
             {.name = "Blue", .position = {-3.5f, 0.0f, 0.0f}},
             {.name = "Green", .position = {0.0f, 0.0f, 2.0f}}},
            settings, [this](eng::Scene& scene) {
                eng::SceneObject& object = scene.CreateObject("RandomBrickCreator");
                auto& area = object.AddComponent<game::RandomPointGeneratorOnRectangularArea>();
                area.SetHorizontalLength(SPAWN_AREA);
                area.SetVerticalLength(SPAWN_AREA);
                auto& timer = object.AddComponent<game::BaseBrickCreatorWithTimer::Timer>();
                timer.SetTimerVariables(
                    {.timerValue = SPAWN_PERIOD_SECONDS, .isRepeating = true, .restartManually = true});
                auto& creator = object.AddComponent<game::RandomBrickCreator>();
                creator.SetTimer(timer);
                creator.SetPlayerDataSo({red, blue, green});
            });
        level.gameManager->isGameStarted = true;
    }

    // For the first seconds each character sweeps its own corner and builds a stack; then Red
    // and Blue circle opposite ways and Green sweeps across them, so each keeps crossing the
    // others' trails.
    void MoveCharacters(double seconds) {
        const float t = static_cast<float>(seconds);
        if (t < GATHER_SECONDS) {
            const glm::vec3 corners[] = {{-2.5f, 0.0f, -2.5f}, {2.5f, 0.0f, -2.5f}, {0.0f, 0.0f, 2.5f}};
            for (int character = 0; character < 3; ++character) {
                const float phase = t * 1.6f + static_cast<float>(character);
                SteerTo(character,
                        corners[character] + glm::vec3(1.6f * std::cos(phase), 0.0f, 1.6f * std::sin(phase)));
            }
            return;
        }
        SteerTo(0, {3.0f * std::cos(t * 1.3f), 0.0f, 3.0f * std::sin(t * 1.3f)});
        SteerTo(1, {-3.5f * std::cos(t * 1.1f), 0.0f, 3.5f * std::sin(t * 1.1f)});
        SteerTo(2, {4.0f * std::sin(t * 0.7f), 0.0f, 2.0f * std::cos(t * 1.9f)});
    }

    void SteerTo(int character, glm::vec3 position) {
        eng::Node& root = Root(character);
        if (!root.Owner().ActiveSelf())
            return;
        const glm::vec3 heading = position - root.Position();
        if (glm::length(heading) > 1e-4f)
            root.SetForward(heading);
        root.SetPosition(position);
    }

    void RunChecked(double seconds) {
        for (const auto& character : built)
            _invariants.Watch(character.brickManager, character.root);
        const double end = eng::Time::UnscaledSecondsPrecise() + seconds;
        while (eng::Time::UnscaledSecondsPrecise() < end) {
            MoveCharacters(eng::Time::UnscaledSecondsPrecise());
            Frames(1);
            ASSERT_THAT(_invariants.Check(), ::testing::IsEmpty());
        }
    }

    game::MatchInvariants _invariants;
};

TEST_F(ArenaRunTest, StaircasesAndBricksHoldEveryFrameOfALongRun) {
    BuildRun(7);
    RunChecked(25.0);
    // The run must actually exercise the rules it checks.
    EXPECT_GT(InfosContaining("HIT INDEX"), 0);
    EXPECT_GT(_invariants.BricksEverSeen(), 64u);  // the pool ran dry and grew
    EXPECT_EQ(ErrorsContaining(""), 0) << (CapturedLines().empty() ? "" : CapturedLines().back());
}

}  // namespace
