// The match's invariants must see each kind of break they name, or a long run that reports
// nothing proves nothing: a sound arena passes, and each case breaks one rule by hand.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "harness/MatchInvariants.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

// What a case may break: Red's stack (three columns), Blue's and a brick on the platform.
struct Arena {
    game::BrickManager& red;
    game::BrickManager& blue;
    eng::Ref<game::Brick> loose;
};

struct BreakCase {
    const char* name;
    std::function<void(Arena&)> breakIt;
    const char* reported;  // a fragment of the line Check gives
};

class MatchInvariantsTest : public test::ArenaTest, public ::testing::WithParamInterface<BreakCase> {
protected:
    // Red with a staircase of three columns and a brick of its own lying on the platform.
    void BuildWatched() {
        BuildArena({{.name = "Red", .isPlayer = true, .position = {0.0f, 0.0f, 0.0f}},
                    {.name = "Blue", .position = {FAR_AWAY, 0.0f, 0.0f}}});
        for (const auto& character : built)
            invariants.Watch(character.brickManager, character.root);
        GiveColumns(0, 3, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.5f});
        loose = PlaceBrick(red, {-FAR_AWAY, 0.0f, 0.0f});
        Frames(1);
    }

    game::MatchInvariants invariants;
    eng::Ref<game::Brick> loose;
};

TEST_P(MatchInvariantsTest, ASoundArenaPassesAndEachBreakIsReported) {
    BuildWatched();
    ASSERT_EQ(Stack(0).CurrentBrickCount(), 3);
    ASSERT_THAT(invariants.Check(), ::testing::IsEmpty());
    Arena arena{Stack(0), Stack(1), loose};
    GetParam().breakIt(arena);
    EXPECT_THAT(invariants.Check(), ::testing::Contains(::testing::HasSubstr(GetParam().reported)));
}

eng::Ref<game::Brick> TopBrick(const Arena& arena) {
    return arena.red.BrickLineHeads().back()->Bricks().back();
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, MatchInvariantsTest,
    ::testing::Values(
        BreakCase{"DestroyedBrick",
                  [](Arena& arena) { eng::Object::DestroyImmediate(TopBrick(arena)->GetSceneObject()); },
                  "destroyed"},
        BreakCase{"StackedBrickTouchable", [](Arena& arena) { TopBrick(arena)->Col()->SetEnabled(true); },
                  "can be touched"},
        BreakCase{"PlatformBrickUntouchable", [](Arena& arena) { arena.loose->Col()->SetEnabled(false); },
                  "cannot be collected"},
        BreakCase{"BrickLeftItsColumn", [](Arena& arena) { TopBrick(arena)->GetNode().SetParent(nullptr); },
                  "not its child"},
        // Told of a knock-out while it stands: as if it got up again.
        BreakCase{"KnockedOutCharacterStands",
                  [](Arena& arena) { eng::OwnedEventTestPeer::Invoke(arena.blue.onKilled); },
                  "got up again"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
