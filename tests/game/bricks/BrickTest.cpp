// A brick through its states (pooled, taken, on the platform, in a column), its identity across
// lives, its collection and release, the destroy effect, and the shared brick data.
#include "game/bricks/Brick.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/bricks/BrickActionManager.h"
#include "game/bricks/BrickDataSo.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

class BrickTest : public test::ArenaTest {
protected:
    // Pulls straight from the shared pool and skips PlaceBrick, so the brick comes without an
    // identity, a parent or an enabled collider. The tests call it only after BuildArena.
    static eng::Ref<game::Brick> Take() {
        return game::PoolManager::Instance().brickPool->pool.Pull<game::Brick>();
    }

    static eng::Ref<eng::Material> MaterialOf(const game::Brick& brick) {
        return brick.GetSceneObject().GetComponentInChildren<eng::Renderer>()->SharedMaterial();
    }

    // The search without an argument leaves out inactive objects, which is why an effect that has
    // gone back to its pool no longer counts here.
    static std::vector<eng::Ref<game::BrickDestroyEffect>> ActiveEffects() {
        return eng::SceneManager::ActiveScene().FindObjectsOfType<game::BrickDestroyEffect>();
    }
};

TEST_F(BrickTest, EachStateSetsTheCollidersFlagsParentAndPlace) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    GiveColumns(0, 1, {0.0f, 0.0f, 0.0f});
    const eng::Ref<game::BrickLineHead> column = Stack(0).BrickLineHeads().at(0);
    const eng::Ref<game::Brick> inColumn = column->Bricks().at(0);
    const eng::Ref<game::Brick> taken = Take();
    const eng::Ref<game::Brick> onPlatform = PlaceBrick(red, {-4.0f, 0.0f, 4.0f});
    const eng::Ref<game::Brick> pooled = PlaceBrick(red, {4.0f, 0.0f, 4.0f});
    pooled->SendToPool();  // straight from the platform, collider still on

    struct Row {
        const char* state;
        eng::Ref<game::Brick> brick;
        bool active;
        const eng::Node* parent;
        bool colliderEnabled;
        bool parked;
    };
    // A taken brick differs from a pooled one only by being active: pulling does not move it, so
    // it is still parked until its taker places it. In a column the collider stays off, and only
    // on the platform is it on.
    const Row rows[] = {
        {"pooled", pooled, false, nullptr, false, true},
        {"taken", taken, true, nullptr, false, true},
        {"on the platform", onPlatform, true, nullptr, true, false},
        {"in a column", inColumn, true, &column->GetNode(), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        const game::Brick& brick = *row.brick;
        EXPECT_EQ(brick.GetSceneObject().ActiveSelf(), row.active);
        EXPECT_EQ(brick.GetNode().Parent(), row.parent);
        EXPECT_EQ(brick.Col()->Enabled(), row.colliderEnabled);
        // Exact comparison is intended: a parked brick is given the constant itself, not a
        // computed position that would need a tolerance.
        EXPECT_EQ(brick.GetNode().Position() == game::Brick::PARKING_POSITION, row.parked);
        if (row.active) {
            EXPECT_TRUE(brick.Rb()->IsKinematic());
        } else {
            EXPECT_EQ(brick.GetSceneObject().HideFlags(), 1);
        }
    }
    // As a trigger the collider reports overlaps without pushing characters away.
    EXPECT_TRUE(onPlatform->Col()->IsTrigger());
}

TEST_F(BrickTest, ATakenBrickIsCollectableOnlyOnceMadeSo) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    const eng::Ref<game::Brick> brick = Take();
    brick->InsertData(red);
    // The brick lies right on the character and carries the red identity, so the missing
    // MakeCollectable call is what keeps it from being collected during the ten frames.
    brick->GetNode().SetPosition(Root(0).Position());
    Frames(10);
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 0);
    EXPECT_TRUE(brick->GetSceneObject().ActiveSelf());

    // The brick is not moved again, so enabling it must be enough even though the character
    // already overlaps it.
    brick->MakeCollectable();
    EXPECT_TRUE(RunUntil([&] { return Stack(0).CurrentBrickCount() == 1; }));
}

// Fixes the order inside OnCollected: the collider goes off first, then listeners are told, and
// only then is the brick deactivated and parked. Listeners can therefore still read a live brick.
TEST_F(BrickTest, ACollectedBrickIsAnnouncedWhileStillActiveThenPooled) {
    BuildArena({});
    const eng::Ref<game::Brick> brick = PlaceBrick(blue, {1.0f, 0.0f, 1.0f});
    std::vector<std::string> heard;
    game::BrickActionManager::onBrickCollected.Add([&](game::Brick& collected) {
        EXPECT_EQ(&collected, brick.Get());
        // The state is recorded inside the handler because it has changed again by the time
        // OnCollected returns.
        heard.push_back(std::string(collected.GetSceneObject().ActiveSelf() ? "active" : "inactive") +
                        (collected.Col()->Enabled() ? ", collider on" : ", collider off"));
    });
    // A real node is passed so that the null parent checked below proves the argument was ignored;
    // passing null would prove nothing.
    eng::Node& elsewhere = eng::SceneObject::Create("Elsewhere").GetNode();
    brick->OnCollected(5, &elsewhere);  // both arguments are ignored
    // Comparing the whole list also checks that the brick was announced exactly once.
    EXPECT_EQ(heard, std::vector<std::string>{"active, collider off"});
    EXPECT_FALSE(brick->GetSceneObject().ActiveSelf());
    EXPECT_EQ(brick->GetNode().Parent(), nullptr);
    EXPECT_EQ(brick->GetNode().Position(), game::Brick::PARKING_POSITION);
    EXPECT_EQ(brick->PlayerDataSo(), blue);  // the identity survives the pool
}

TEST_F(BrickTest, TheFirstFrameGivesAnIdentityOnlyToABrickThatHasNone) {
    BuildArena({});
    struct Row {
        const char* before;
        std::function<void(game::Brick&)> prepare;
        eng::Ref<game::PlayerDataSo> expected;  // absent: any identity of the level
    };
    const Row rows[] = {
        {"none", [](game::Brick&) {}, {}},
        {"given by its taker", [this](game::Brick& brick) { brick.InsertData(green); }, green},
        {"preset on the template", [this](game::Brick& brick) { brick.PresetPlayerDataSo(blue); }, blue},
    };
    // With k identities, random picks would match all six bricks of a row with a chance of 1 in
    // k^6, for example 1 in 4096 for k = 4.
    constexpr int BRICKS_PER_ROW = 6;  // so that a random pick is unlikely to match by chance
    std::vector<std::vector<eng::Ref<game::Brick>>> bricks;
    // Every row is prepared before any frame runs, since the first frame is what fills in a
    // missing identity. No brick is returned in between, so the 3 x 6 pulls give 18 different
    // bricks.
    for (const Row& row : rows) {
        bricks.emplace_back();
        for (int i = 0; i < BRICKS_PER_ROW; ++i) {
            bricks.back().push_back(Take());  // fresh from the up-front copies: never started
            row.prepare(*bricks.back().back());
        }
    }
    Frames(1);
    for (size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].before);
        for (const auto& brick : bricks[r]) {
            const eng::Ref<game::PlayerDataSo> identity = brick->PlayerDataSo();
            // Must stop the test here on failure, because the material check below dereferences
            // the identity.
            ASSERT_TRUE(identity);
            // The first row has an empty reference, so for it only the presence of some identity
            // is checked, along with the matching material.
            if (rows[r].expected) {
                EXPECT_EQ(identity, rows[r].expected);
            }
            EXPECT_EQ(MaterialOf(*brick), identity->brickMat);
        }
    }
}

// The parameter is the time scale under which the brick is released.
class BrickReleaseTest : public BrickTest, public ::testing::WithParamInterface<float> {};

TEST_P(BrickReleaseTest, ReleaseBurstsATintedEffectAtTheBrickThatReturnsTwoUnscaledSecondsLater) {
    BuildArena({});
    const glm::vec3 at{2.0f, 0.5f, 1.0f};
    const eng::Ref<game::Brick> brick = PlaceBrick(green, at);
    // Set before the release so that the effect's delay runs entirely under this scale. The same
    // waits serve both rows because that delay ignores the scale.
    eng::Time::SetTimeScale(GetParam());

    brick->ReleaseBrick({9.0f, 9.0f, 9.0f});  // the start point is ignored
    EXPECT_FALSE(brick->GetSceneObject().ActiveSelf());
    const auto effects = ActiveEffects();
    // Guards the index below, and shows that one release takes exactly one effect.
    ASSERT_EQ(effects.size(), 1u);
    const eng::Ref<game::BrickDestroyEffect> effect = effects[0];
    test::ExpectNear(effect->GetNode().Position(), at);
    const auto& particles = *effect->GetComponent<eng::ParticleSystem>();
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.PropertyBlock().FindColor(eng::Material::BASE_COLOR), green->playerColor);
    EXPECT_FALSE(particles.SharedMaterial());  // tinted through its own block only

    // Brackets the two-second delay: at 1.9 s the effect must still be there, and at 2.05 s it
    // must be gone.
    Seconds(game::BrickDestroyEffect::RETURN_DELAY_SECONDS - 0.1);
    EXPECT_TRUE(effect->GetSceneObject().ActiveSelf());
    Seconds(0.15);
    // The reference can still be read because the effect is deactivated for reuse, not destroyed.
    EXPECT_FALSE(effect->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(ActiveEffects().empty());
}

// The lambda supplies the names because test names may hold only letters, digits and underscores,
// which rules out a printed float such as 1.0.
INSTANTIATE_TEST_SUITE_P(TimeScale, BrickReleaseTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& row) { return row.param > 0.0f ? "Running" : "Frozen"; });

class BrickDataTest : public test::HeadlessTest {
protected:
};

TEST_F(BrickDataTest, TheSharedAssetIsLoadedOnceByName) {
    const eng::Ref<game::BrickDataSo> data = game::BrickDataSo::SBrickDataSo();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name(), "BrickData");
    EXPECT_FLOAT_EQ(data->brickData.brickHeight, 0.25f);
    EXPECT_FLOAT_EQ(data->brickData.brickLength, 0.6f);
    EXPECT_FLOAT_EQ(data->brickData.force, 10.0f);
    // The second read must give the same object, so a successful load is kept.
    EXPECT_EQ(game::BrickDataSo::SBrickDataSo(), data);
}

// A failed lookup is not remembered: once the file appears under the same root, the next read
// finds it without any reset.
TEST_F(BrickDataTest, AMissingAssetIsAbsentAndLookedForAgainOnTheNextRead) {
    // Taken before SetRoot, since Root() would afterwards point to the empty user folder.
    const std::filesystem::path shipped = eng::Resources::Root() / "BrickData.json";
    eng::Resources::SetRoot(UserRoot());
    EXPECT_FALSE(game::BrickDataSo::SBrickDataSo());
    EXPECT_EQ(WarningsContaining("BrickData"), 1);
    std::filesystem::copy_file(shipped, UserRoot() / "BrickData.json");
    EXPECT_TRUE(game::BrickDataSo::SBrickDataSo());
}

TEST_F(BrickDataTest, ASizeBeyondAFloatIsRefusedWithItsField) {
    eng::Resources::SetRoot(UserRoot());
    std::ofstream(UserRoot() / "BrickData.json")
        << R"({"brickData": {"brickHeight": 1e39, "brickLength": 0.6}})";
    EXPECT_FALSE(game::BrickDataSo::SBrickDataSo());
    EXPECT_EQ(WarningsContaining("brickData.brickHeight is 1e+39, not a number that fits a float"), 1);
}

}  // namespace
