// The brick search: a sphere that widens by its first radius every frame until it holds a brick
// of the wanted identity, then reports it once and starts again from the first radius.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/characters/FindTarget.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

class FindTargetTest : public test::ArenaTest {
protected:
    void Build(int maxColliders = game::FindTarget::DEFAULT_MAX_COLLIDERS) {
        BuildArena({}, StillColumns(), [this, maxColliders](eng::Scene& scene) {
            _finder = scene.CreateObject("Finder").AddComponent<game::FindTarget>();
            _finder->SetMaxColliders(maxColliders);
        });
        _finder->onFoundTarget.Add([this](glm::vec3 position) {
            _reports.push_back(position);
            _reportFrames.push_back(eng::Time::FrameCount());
        });
    }

    eng::Ref<game::FindTarget> _finder;
    std::vector<glm::vec3> _reports;
    std::vector<int64_t> _reportFrames;
};

TEST_F(FindTargetTest, TheSphereWidensEachFrameUntilABrickOfTheIdentityLiesInIt) {
    Build();
    PlaceBrick(blue, {0.0f, 0.0f, 3.0f});  // near, but not the wanted identity
    PlaceBrick(red, {7.0f, 0.0f, 0.0f});
    const int64_t first = eng::Time::FrameCount();
    _finder->OverlapSphere(red);
    EXPECT_TRUE(_reports.empty());  // radius 5 holds only the blue brick
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 10.0f);
    Frames(1);
    ASSERT_EQ(_reports.size(), 1u);
    test::ExpectNear(_reports[0], {7.0f, 0.0f, 0.0f});
    EXPECT_EQ(_reportFrames[0], first + 1);
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 5.0f);
    EXPECT_FALSE(_finder->IsSearching());
    Frames(5);
    EXPECT_EQ(_reports.size(), 1u);  // reported once
}

TEST_F(FindTargetTest, WithoutABrickOfTheIdentityItKeepsWideningUntilOneIsPlaced) {
    Build();
    PlaceBrick(blue, {1.0f, 0.0f, 0.0f});
    _finder->OverlapSphere(green);
    Frames(9);
    EXPECT_TRUE(_reports.empty());
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 55.0f);  // the eleventh query's radius
    PlaceBrick(green, {0.0f, 0.0f, -40.0f});
    Frames(1);
    ASSERT_EQ(_reports.size(), 1u);
    test::ExpectNear(_reports[0], {0.0f, 0.0f, -40.0f});
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 5.0f);
}

TEST_F(FindTargetTest, ASecondCallRestartsTheSearchInsteadOfRunningTwo) {
    Build();
    PlaceBrick(red, {12.0f, 0.0f, 0.0f});  // found by the third query of a search
    _finder->OverlapSphere(red);
    Frames(1);
    _finder->OverlapSphere(red);  // starts over at radius 5
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 10.0f);
    Frames(3);
    EXPECT_EQ(_reports.size(), 1u);
}

TEST_F(FindTargetTest, ABrickCutOffByAFullBufferIsStillFound) {
    Build(2);
    // Pooled bricks are handed out newest first, so the red one comes last in creation order,
    // behind four others that fill the buffer twice over.
    PlaceBrick(red, {0.0f, 0.0f, 3.0f});
    for (int i = 0; i < 4; ++i)
        PlaceBrick(blue, {1.0f, 0.0f, static_cast<float>(i) * 0.5f});
    _finder->OverlapSphere(red);
    Frames(4);
    ASSERT_EQ(_reports.size(), 1u);
    test::ExpectNear(_reports[0], {0.0f, 0.0f, 3.0f});
    EXPECT_FLOAT_EQ(_finder->CurrentRad(), 5.0f);
}

TEST_F(FindTargetTest, ADeactivatedFinderStopsSearching) {
    Build();
    _finder->OverlapSphere(red);
    _finder->GetSceneObject().SetActive(false);
    PlaceBrick(red, {2.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_TRUE(_reports.empty());
    EXPECT_FALSE(_finder->IsSearching());
}

}  // namespace
