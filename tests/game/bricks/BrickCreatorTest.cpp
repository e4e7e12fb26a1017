// The brick creators (at their node, on an area, with identities) and the random points of a
// rectangle that the area creators use.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Random.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/bricks/BaseBrickCreatorWithTimerOnAnArea.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/flow/GameManager.h"
#include "game/flow/Timer.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using ::testing::ElementsAre;
using Timer = game::BaseBrickCreatorWithTimer::Timer;

constexpr float BRICK_HEIGHT = 0.25f;  // assets/resources/BrickData.json
// Time between spawns. The waits in the tests are given as multiples of it, or as one period plus
// a margin that stays short of the next.
constexpr float PERIOD_SECONDS = 0.1f;

// A rectangle 4 wide along X and 2 along Z.
constexpr float AREA_X = 4.0f;
constexpr float AREA_Z = 2.0f;

// Shared setup for the creator tests: it builds a creator with its timer, finds the bricks lying
// about, and checks their physics state and identity. The tests run game time forward and then
// compare what lies on the platform with what the creator lists.
class BrickCreatorTest : public test::ArenaTest {
protected:
    // A creator of kind T with its timer on one object at `position`; `rectangle` adds the
    // generator of the area creators (set off when `generatorEnabled` is false).
    template <class T>
    static T& AddCreator(eng::Scene& scene, const std::string& name, glm::vec3 position,
                         const game::TimerVariables& timing, bool rectangle = true,
                         bool generatorEnabled = true) {
        eng::SceneObject& object = scene.CreateObject(name);
        object.GetNode().SetPosition(position);
        if (rectangle) {
            auto& area = object.AddComponent<game::RandomPointGeneratorOnRectangularArea>();
            area.SetHorizontalLength(AREA_X);
            area.SetVerticalLength(AREA_Z);
            area.SetEnabled(generatorEnabled);
        }
        // The timer must be handed to the creator with SetTimer as well as being on the same
        // object. The returned reference lets a test set the remaining options while the scene is
        // still being built.
        Timer& timer = object.AddComponent<Timer>();
        timer.SetTimerVariables(timing);
        T& creator = object.AddComponent<T>();
        creator.SetTimer(timer);
        return creator;
    }

    static game::TimerVariables Repeating() { return {.timerValue = PERIOD_SECONDS, .isRepeating = true}; }

    // Bricks lying on the platform (active, without a parent), lowest first.
    static std::vector<eng::Ref<game::Brick>> PlatformBricks() {
        // A brick in a column has a parent, so a null parent singles out the loose ones. The sort
        // by height makes index j the j-th brick from the foot of a single pile.
        std::vector<eng::Ref<game::Brick>> lying;
        for (const auto& brick : eng::SceneManager::ActiveScene().FindObjectsOfType<game::Brick>()) {
            if (brick->GetNode().Parent() == nullptr)
                lying.push_back(brick);
        }
        std::sort(lying.begin(), lying.end(), [](const auto& a, const auto& b) {
            return a->GetNode().Position().y < b->GetNode().Position().y;
        });
        return lying;
    }

    // The state in which a brick can be picked up: its collider is on and only a trigger, and its
    // body is kinematic, so it is not pushed around by forces.
    static void ExpectCollectable(const game::Brick& brick) {
        EXPECT_TRUE(brick.Col()->Enabled());
        EXPECT_TRUE(brick.Col()->IsTrigger());
        EXPECT_TRUE(brick.Rb()->IsKinematic());
    }

    // The identity a brick wears, checked against its material.
    static eng::Ref<game::PlayerDataSo> Worn(const game::Brick& brick) {
        const eng::Ref<game::PlayerDataSo> identity = brick.PlayerDataSo();
        EXPECT_TRUE(identity);
        const auto renderer = brick.GetSceneObject().GetComponentInChildren<eng::Renderer>();
        // A missing identity has already been recorded as a failure above, and the check does not
        // stop the test, so the material is compared only when there is an identity to read it
        // from.
        if (identity) {
            EXPECT_EQ(renderer->SharedMaterial(), identity->brickMat);
        }
        return identity;
    }
};

// Checks a one-shot creator without an area: the pile stands at the node, takes the node's
// rotation, and a brick that already had an identity keeps it.
TEST_F(BrickCreatorTest, TimerCreatorPilesBricksAtItsNodeTurnedLikeItKeepingTheirIdentities) {
    static constexpr glm::vec3 AT{1.0f, 0.5f, 2.0f};
    static constexpr glm::vec3 TURN{10.0f, 30.0f, 5.0f};
    BuildArena({}, StillColumns(), [](eng::Scene& scene) {
        auto& creator = AddCreator<game::BaseBrickCreatorWithTimer>(scene, "Creator", AT,
                                                                    {.timerValue = PERIOD_SECONDS}, false);
        creator.GetNode().SetEulerAngles(TURN);
        creator.SetCreateAtRandomCount(true);
        // A range from 3 to 3 takes the random path yet leaves 3 as the only possible count.
        creator.SetBrickCount({3.0f, 3.0f});
    });
    // The brick on top of the pool last stood in a red column.
    auto column = game::PoolManager::Instance().brickLineHeadPool->pool.Pull<game::BrickLineHead>();
    // Builds a red column of one brick and then removes that brick, which puts a brick already
    // wearing red on top of the pool. Holding a reference to it lets the test recognise it in the
    // pile later.
    column->SetBrickHolderVariables(1, red->layerOfPlayer, red, {}, {});
    const eng::Ref<game::Brick> fromColumn = column->Bricks()[0];
    column->RemoveLastBrick();
    EXPECT_TRUE(PlatformBricks().empty());

    // 0.15 seconds is past the first tick at 0.1 but before 0.2, where a repeating timer would
    // tick again.
    Seconds(PERIOD_SECONDS + 0.05);
    const auto pile = PlatformBricks();
    ASSERT_EQ(pile.size(), 3u);
    const glm::quat turned = eng::Euler::ToQuaternion(TURN);
    for (size_t j = 0; j < pile.size(); ++j) {
        SCOPED_TRACE("brick " + std::to_string(j));
        // Bricks rise by one brick height from the node: y is 0.5, 0.75 and 1.0 for the three. The
        // offset is along world up even though the node is tilted.
        test::ExpectNear(pile[j]->GetNode().Position(),
                         AT + glm::vec3(0.0f, BRICK_HEIGHT * static_cast<float>(j), 0.0f));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(pile[j]->GetNode().Rotation(), turned)), 1.0f, 1e-5f);
        ExpectCollectable(*pile[j]);
        // Bricks new to the level take one of its identities on their first frame.
        const auto& identities = kit->Identities();
        EXPECT_NE(std::find(identities.begin(), identities.end(), Worn(*pile[j])), identities.end());
    }
    EXPECT_EQ(pile[0], fromColumn);  // taken first, put at the foot
    EXPECT_EQ(Worn(*pile[0]), red);

    Seconds(0.5);  // a one-shot timer spawns once
    EXPECT_EQ(PlatformBricks().size(), 3u);
}

// Runs two creators side by side to show that each keeps its own list, although creation and
// collection are announced through channels both can hear.
TEST_F(BrickCreatorTest, AreaCreatorsListTheirOwnBricksUntilCollected) {
    constexpr glm::vec3 A_AT{10.0f, 3.0f, -5.0f};
    constexpr glm::vec3 B_AT{-10.0f, 0.0f, 5.0f};
    using AreaCreator = game::BaseBrickCreatorWithTimerOnAnArea;
    eng::Ref<AreaCreator> a;
    eng::Ref<AreaCreator> b;
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        a = AddCreator<AreaCreator>(scene, "A", A_AT, Repeating());
        b = AddCreator<AreaCreator>(scene, "B", B_AT, Repeating());
    });
    std::vector<eng::Ref<game::Brick>> created;
    // Keeps the bricks in the order they are announced. The position check shows that the
    // announcement comes before the brick is moved to its place.
    game::BrickActionManager::onBrickCreated.Add([&](game::Brick& brick) {
        EXPECT_EQ(brick.GetNode().Position(), game::Brick::PARKING_POSITION);  // straight from the pool
        created.emplace_back(brick);
    });

    ASSERT_TRUE(RunUntil([&] { return a->BricksOnScene().size() == 3u; }));
    // Both timers have the same period and start with the scene, so when A has three bricks, B has
    // three as well.
    ASSERT_EQ(b->BricksOnScene().size(), 3u);
    EXPECT_EQ(created.size(), 6u);
    for (const auto* creator : {a.Get(), b.Get()}) {
        const glm::vec3 centre = creator->GetNode().Position();
        for (const auto& brick : creator->BricksOnScene()) {
            EXPECT_NE(std::find(created.begin(), created.end(), brick), created.end());
            // A's node stands at y 3, yet its bricks lie at y 0: the area gives x and z around the
            // node, within 2 and 1 units, and the height is always the ground.
            const glm::vec3 p = brick->GetNode().Position();
            EXPECT_LE(std::abs(p.x - centre.x), AREA_X * 0.5f);
            EXPECT_LE(std::abs(p.z - centre.z), AREA_Z * 0.5f);
            EXPECT_EQ(p.y, 0.0f);
            // A w of 1 or -1 means no rotation, so bricks placed on an area lie unturned.
            EXPECT_NEAR(std::abs(brick->GetNode().Rotation().w), 1.0f, 1e-6f);
            EXPECT_EQ(brick->BaseBrickCreator().Get(), creator);
            ExpectCollectable(*brick);
        }
    }

    // A collection drops the brick from its own creator's list only.
    const std::vector<eng::Ref<game::Brick>> listedByA = a->BricksOnScene();
    const std::vector<eng::Ref<game::Brick>> listedByB = b->BricksOnScene();
    listedByB[1]->OnCollected(0, nullptr);
    EXPECT_EQ(a->BricksOnScene(), listedByA);
    // The middle brick goes and the other two keep their order.
    EXPECT_THAT(b->BricksOnScene(), ElementsAre(listedByB[0], listedByB[2]));
}

// Checks that the list does not keep stale or doubled entries when bricks go back to the pool
// while the creator is disabled and are then placed again by the same creator.
TEST_F(BrickCreatorTest, AreaCreatorForgetsItsBricksThatWentBackWhileItWasNotListening) {
    eng::Ref<game::BaseBrickCreatorWithTimerOnAnArea> creator;
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        creator = AddCreator<game::BaseBrickCreatorWithTimerOnAnArea>(scene, "Creator", {}, Repeating());
    });
    // Collected while the creator is off, so it never hears of them; the pool hands the same
    // bricks out again at once.
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(RunUntil([&] { return creator->BricksOnScene().size() >= 3u; }));
        creator->SetEnabled(false);
        // Walks over a copy, so the loop does not depend on what a collection does to the
        // creator's list. A brick whose collider is already off is passed over, so it is not
        // collected a second time.
        for (const auto& brick : std::vector<eng::Ref<game::Brick>>(creator->BricksOnScene())) {
            if (brick->Col()->Enabled())
                brick->OnCollected(0, nullptr);
        }
        creator->SetEnabled(true);
        // Long enough for one more tick with the creator on, so that pooled bricks are placed
        // again before the next round.
        Seconds(PERIOD_SECONDS + 0.05);
    }
    Seconds(2 * PERIOD_SECONDS);
    // Exactly the bricks lying on the platform, each once.
    const auto& listed = creator->BricksOnScene();
    // Sorting by address puts equal references next to each other; std::unique then returns the
    // end only if there was no duplicate.
    std::vector<eng::Ref<game::Brick>> unique(listed.begin(), listed.end());
    std::sort(unique.begin(), unique.end(), [](const auto& a, const auto& b) { return a.Raw() < b.Raw(); });
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    // With no duplicates, an equal count means that no lying brick is missing from the list and no
    // pooled one is left in it.
    EXPECT_EQ(listed.size(), PlatformBricks().size());
    for (const auto& brick : listed)
        ExpectCollectable(*brick);
}

class AreaCreatorWithoutPointsTest : public BrickCreatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AreaCreatorWithoutPointsTest, PlacesNothingAndSaysSoOnce) {
    const bool hasDisabledGenerator = GetParam();
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        AddCreator<game::BaseBrickCreatorWithTimerOnAnArea>(scene, "Creator", {}, Repeating(),
                                                            hasDisabledGenerator, false);
    });
    Seconds(3 * PERIOD_SECONDS);
    EXPECT_TRUE(PlatformBricks().empty());
    EXPECT_EQ(ErrorsContaining(""), 0);
    EXPECT_EQ(
        WarningsContaining("Brick creator \"Creator\" has no enabled RandomPointGeneratorOnRectangularArea"),
        1);
}

INSTANTIATE_TEST_SUITE_P(Generator, AreaCreatorWithoutPointsTest, ::testing::Values(true, false),
                         [](const auto& row) { return std::string(row.param ? "Disabled" : "Missing"); });

TEST_F(BrickCreatorTest, RandomPileSizesWithoutARangeAreEmptyAndSaySoOnce) {
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        AddCreator<game::BaseBrickCreatorWithTimer>(scene, "Creator", {}, Repeating(), false)
            .SetCreateAtRandomCount(true);
    });
    Seconds(3 * PERIOD_SECONDS);
    EXPECT_TRUE(PlatformBricks().empty());
    EXPECT_EQ(WarningsContaining(
                  "Brick creator \"Creator\" has createAtRandomCount set without a brickCount range"),
              1);
}

// Checks the creator that deals identities from a list: it stays idle until the match is on, gives
// a whole pile one identity, and moves to the next identity for the next pile.
TEST_F(BrickCreatorTest, RandomCreatorWaitsForTheMatchThenHandsIdentitiesOutInTurnOnePerPile) {
    eng::Ref<game::RandomBrickCreator> creator;
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        creator = AddCreator<game::RandomBrickCreator>(
            scene, "Creator", {},
            {.timerValue = PERIOD_SECONDS, .isRepeating = true, .restartManually = true});
        creator->SetPlayerDataSo({red, blue, green});
        creator->SetCreateAtRandomCount(true);
        creator->SetBrickCount({2.0f, 2.0f});
    });
    // Five periods pass without a brick, because the match has not started.
    Seconds(0.5);
    EXPECT_TRUE(creator->BricksOnScene().empty());

    level.gameManager->isGameStarted = true;
    // Eight bricks are four piles of two, one more than the three identities, so the expected
    // order also shows the turn wrapping round from green to red.
    ASSERT_TRUE(RunUntil([&] { return creator->BricksOnScene().size() == 8u; }));
    Frames(1);  // the last pile's first frame
    std::vector<eng::Ref<game::PlayerDataSo>> worn;
    for (const auto& brick : creator->BricksOnScene())
        worn.push_back(Worn(*brick));
    EXPECT_THAT(worn, ElementsAre(red, red, blue, blue, green, green, red, red));

    // Stopped, it starts again by itself while the match is on.
    creator->GetComponent<Timer>()->StopTimer();
    // Ten bricks means one more pile of two after the stop.
    EXPECT_TRUE(RunUntil([&] { return creator->BricksOnScene().size() == 10u; }, 20));
}

// The list leaves out blue, which the level does have, so a draw from the level's identities
// instead of the list would show up.
TEST_F(BrickCreatorTest, RandomCreatorAtRandomDrawsOnlyFromItsList) {
    eng::Random::InitState(11);
    eng::Ref<game::RandomBrickCreator> creator;
    BuildArena({}, StillColumns(), [&](eng::Scene& scene) {
        creator = AddCreator<game::RandomBrickCreator>(scene, "Creator", {}, Repeating());
        creator->SetPlayerDataSo({red, green});
        creator->SetCreateRandomBrick(true);
    });
    // Twenty draws from a fixed seed give both colours room to appear; only their presence is
    // checked, not their share.
    ASSERT_TRUE(RunUntil([&] { return creator->BricksOnScene().size() == 20u; }, 300));
    Frames(1);
    int reds = 0;
    int greens = 0;
    for (const auto& brick : creator->BricksOnScene()) {
        const auto identity = Worn(*brick);
        // A comparison adds 1 when it holds and 0 otherwise. If the two counts add up to the
        // number of bricks, nothing else was drawn.
        reds += identity == red;
        greens += identity == green;
    }
    EXPECT_EQ(reds + greens, static_cast<int>(creator->BricksOnScene().size()));  // never blue
    EXPECT_GT(reds, 0);
    EXPECT_GT(greens, 0);
}

// The ways to give out identities that the knock-out test covers: from a list in turn, from a list
// at random, or by the plain area creator, which has no list.
enum class CreatorKind { InTurn, AtRandom, Area };

class CreatorAfterKnockOutTest : public BrickCreatorTest,
                                 public ::testing::WithParamInterface<CreatorKind> {};

// Red knocks Blue out; Blue's bricks burst back into the pool, on top, still blue.
TEST_P(CreatorAfterKnockOutTest, PlacesNoBrickOfTheKnockedOutIdentity) {
    eng::Random::InitState(5);
    levelSettings.matchSeconds = 60.0f;
    eng::Ref<game::BaseBrickCreatorWithTimerOnAnArea> creator;
    BuildArena({{.name = "Red", .position = {FAR_AWAY, 0.0f, 0.0f}},
                {.name = "Blue", .position = {FAR_AWAY, 0.0f, 10.0f}}},
               StillColumns(), [&](eng::Scene& scene) {
                   if (GetParam() == CreatorKind::Area) {
                       creator = AddCreator<game::BaseBrickCreatorWithTimerOnAnArea>(scene, "Creator", {},
                                                                                     Repeating());
                       return;
                   }
                   auto& random = AddCreator<game::RandomBrickCreator>(scene, "Creator", {}, Repeating());
                   random.SetPlayerDataSo({red, blue, green});
                   random.SetCreateRandomBrick(GetParam() == CreatorKind::AtRandom);
                   creator = random;
               });
    level.gameManager->isGameStarted = true;
    GiveColumns(1, 1, {FAR_AWAY, 0.0f, 10.0f});
    GiveColumns(0, 3, {FAR_AWAY, 0.0f, 0.0f});
    creator->SetEnabled(false);
    Root(0).SetPosition(Root(1).Position());
    ASSERT_TRUE(RunUntil([&] { return !built[1].root->ActiveSelf(); }, 10));
    Root(0).SetPosition({FAR_AWAY, 0.0f, -20.0f});

    creator->SetEnabled(true);
    std::vector<eng::Ref<game::Brick>> placed;
    game::BrickActionManager::onBrickCreated.Add([&](game::Brick& brick) { placed.emplace_back(brick); });
    ASSERT_TRUE(RunUntil([&] { return placed.size() >= 24u; }, 600));
    Frames(1);  // the first frame of bricks new to the level
    int reds = 0;
    int greens = 0;
    for (const auto& brick : placed) {
        const auto identity = Worn(*brick);
        EXPECT_NE(identity, blue);
        reds += identity == red;
        greens += identity == green;
    }
    EXPECT_EQ(reds + greens, static_cast<int>(placed.size()));
    if (GetParam() == CreatorKind::InTurn) {
        EXPECT_EQ(reds, greens);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CreatorAfterKnockOutTest,
                         ::testing::Values(CreatorKind::InTurn, CreatorKind::AtRandom, CreatorKind::Area),
                         [](const auto& row) {
                             // Area leaves the switch and takes the final return, so each kind
                             // yields a name.
                             switch (row.param) {
                                 case CreatorKind::InTurn:
                                     return std::string("RandomInTurn");
                                 case CreatorKind::AtRandom:
                                     return std::string("RandomAtRandom");
                                 case CreatorKind::Area:
                                     break;
                             }
                             return std::string("AreaKeepingIdentities");
                         });

// Tests the point generator by itself, through the getRandomPos callback that it provides.
class RandomPointGeneratorTest : public test::HeadlessTest {
protected:
    // A generator at (2, 5, -1), 10 along X and 6 along Z.
    game::RandomPointGeneratorOnRectangularArea& Build() {
        LoadScene([](eng::Scene& scene) {
            eng::SceneObject& object = scene.CreateObject("Area");
            object.GetNode().SetPosition({2.0f, 5.0f, -1.0f});
            auto& area = object.AddComponent<game::RandomPointGeneratorOnRectangularArea>();
            area.SetHorizontalLength(10.0f);
            area.SetVerticalLength(6.0f);
        });
        return *eng::SceneManager::ActiveScene()
                    .FindObjectByName("Area")
                    ->GetComponent<game::RandomPointGeneratorOnRectangularArea>();
    }

    static std::vector<glm::vec3> Draw(game::RandomPointGeneratorOnRectangularArea& area, uint32_t seed) {
        // Seeding here makes the points depend on the seed alone, not on earlier draws. Each
        // result is an optional and is dereferenced unchecked, so the generator must be enabled
        // when this is called.
        eng::Random::InitState(seed);
        std::vector<glm::vec3> points;
        for (int i = 0; i < 2000; ++i)
            points.push_back(*area.getRandomPos.Invoke());
        return points;
    }
};

TEST_F(RandomPointGeneratorTest, PointsFillTheRectangleOnTheGroundAndRepeatWithTheSeed) {
    auto& area = Build();
    area.GetNode().SetPosition({50.0f, 0.0f, 50.0f});  // the rectangle stays where the node was created
    const std::vector<glm::vec3> points = Draw(area, 3);
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    // Gathers the smallest and largest value per axis, which bounds the 2000 points in one pass.
    for (const glm::vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Half of each length goes to either side of the first position: x runs from 2 - 5 = -3 to 2 +
    // 5 = 7, and z from -1 - 3 = -4 to -1 + 3 = 2. The node's height of 5 is not used.
    EXPECT_GE(low.x, -3.0f);
    EXPECT_LE(high.x, 7.0f);
    EXPECT_GE(low.z, -4.0f);
    EXPECT_LE(high.z, 2.0f);
    EXPECT_EQ(low.y, 0.0f);
    EXPECT_EQ(high.y, 0.0f);
    // The whole rectangle is used, not a part of it.
    EXPECT_LT(low.x, -2.9f);
    EXPECT_GT(high.x, 6.9f);
    EXPECT_LT(low.z, -3.9f);
    EXPECT_GT(high.z, 1.9f);

    // The comparison is exact: the same seed must repeat each point bit for bit, and another seed
    // must give a different sequence.
    EXPECT_EQ(Draw(area, 3), points);
    EXPECT_NE(Draw(area, 4), points);
}

// A disabled generator answers with an empty optional instead of a default point, so a caller can
// tell that there is no place to use. Enabling it again restores the points at once.
TEST_F(RandomPointGeneratorTest, ADisabledGeneratorProvidesNoPoint) {
    auto& area = Build();
    area.SetEnabled(false);
    EXPECT_FALSE(area.getRandomPos.Invoke().has_value());
    area.SetEnabled(true);
    EXPECT_TRUE(area.getRandomPos.Invoke().has_value());
}

}  // namespace
