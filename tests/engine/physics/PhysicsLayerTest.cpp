/*
 * Checks how collision layers decide which colliders touch, and how layer masks decide which ones
 * a query finds. The tests build small scenes of overlapping or falling objects, set ignored pairs
 * in the layer matrix, run whole physics steps, and then compare the recorded contact calls or the
 * final positions. The matrix and the layer names are engine-wide state, so a setting made before
 * a scene loads still applies inside it, and an engine reset clears both.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsLayerTest : public test::PhysicsTest {};

// Two overlapping triggers on two layers, under a matrix with some pairs ignored.
struct MatrixCase {
    // Also becomes the suffix of the generated test's name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    int layerA;
    int layerB;
    // Pairs to ignore before the scene loads; either order of the two layers means the same rule.
    std::vector<std::pair<int, int>> ignored;
    bool touch;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatrixCase; without it a failure would print the row as raw bytes.
void PrintTo(const MatrixCase& row, std::ostream* out) {
    *out << row.name;
}

class PhysicsMatrixTest : public test::PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(PhysicsMatrixTest, MatrixDecidesWhetherTwoLayersTouch) {
    const MatrixCase& row = GetParam();
    // The matrix is filled before any collider exists, so the first step already works under it.
    for (const auto& [a, b] : row.ignored)
        eng::Physics::IgnoreLayerCollision(a, b);
    LoadScene([&](eng::Scene& scene) {
        Runner(scene, "A", {0, 0, 0}).SetLayer(row.layerA);
        // Unit boxes with centres 0.5 apart overlap by half their width, so only the layers can
        // keep them from touching.
        Runner(scene, "B", {0.5f, 0, 0}).SetLayer(row.layerB);
    });
    Steps(2);
    if (row.touch) {
        // The match is exact, so the second step must not repeat the enter calls for a pair that
        // is already touching.
        EXPECT_THAT(calls, ElementsAre("A.OnTriggerEnter(B)", "B.OnTriggerEnter(A)"));
    } else {
        EXPECT_THAT(calls, IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsLayers, PhysicsMatrixTest,
                         ::testing::Values(MatrixCase{"DefaultWithItself", 0, 0, {}, true},
                                           MatrixCase{"DefaultWithLast", 0, 31, {}, true},
                                           MatrixCase{"LastWithItselfIgnored", 31, 31, {{31, 31}}, false},
                                           MatrixCase{"IgnoredPair", 3, 31, {{3, 31}}, false},
                                           MatrixCase{
                                               "IgnoredPairGivenTheOtherWayRound", 31, 3, {{3, 31}}, false},
                                           MatrixCase{"AnotherPairIgnored", 5, 6, {{5, 7}, {6, 6}}, true},
                                           MatrixCase{"CollisionIgnoreHasNoRuleOfItsOwn", 1, 0, {}, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PhysicsLayerTest, MasksChooseTheLayersAQueryFinds) {
    LoadScene([&](eng::Scene& scene) {
        Runner(scene, "Default", {0, 0, 0});
        Runner(scene, "Five", {0.2f, 0, 0}).SetLayer(5);
        Runner(scene, "Last", {-0.2f, 0, 0}).SetLayer(31);
    });
    eng::Physics::IgnoreLayerCollision(0, 5);  // the matrix is about pairs; queries ignore it
    const auto names = [](eng::LayerMask mask) {
        std::vector<eng::Ref<eng::Collider>> found(8);
        std::vector<std::string> result;
        // The three boxes lie within 0.2 of the centre, well inside the radius of 1, so the mask
        // alone decides what is found. Results come in order of creation.
        const int count = eng::Physics::OverlapSphere({0, 0, 0}, 1, found, mask);
        for (int i = 0; i < count; ++i)
            result.push_back(found[i]->Name());
        return result;
    };
    EXPECT_THAT(names(eng::LayerMask::All()), ElementsAre("Default", "Five", "Last"));
    EXPECT_THAT(names(eng::LayerMask::Of(5)), ElementsAre("Five"));
    EXPECT_THAT(names(eng::LayerMask::Of(31)), ElementsAre("Last"));
    EXPECT_THAT(names(eng::LayerMask::GetMask({"Default"})), ElementsAre("Default"));
    // Masks combine by OR of their bits: bit 5 and bit 31 together find both layers and still
    // leave out layer 0.
    EXPECT_THAT(names({eng::LayerMask::Of(5).value | eng::LayerMask::Of(31).value}),
                ElementsAre("Five", "Last"));
    EXPECT_THAT(names({}), IsEmpty());
}

TEST_F(PhysicsLayerTest, BodiesPassThroughWhatTheirLayerIgnores) {
    eng::SceneObject* through = nullptr;
    eng::SceneObject* resting = nullptr;
    eng::Physics::IgnoreLayerCollision(0, 8);
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& ground = Object(scene, "Ground", {0, -0.5f, 0});
        ground.SetLayer(8);
        ground.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.size = {20, 1, 20}});
        // The loop runs over the addresses of the two pointers, so it can fill each one and also
        // tell by address which side to place the ball on: x is -2 for the first and 2 for the
        // second.
        for (eng::SceneObject** ball : {&through, &resting}) {
            *ball = &Object(scene, "Ball", {ball == &through ? -2.0f : 2.0f, 1, 0});
            (*ball)->AddComponent<eng::SphereCollider>();
            (*ball)->AddComponent<eng::Rigidbody>();
        }
        resting->SetLayer(9);
    });
    Steps(100);
    // This ball stayed on layer 0, which ignores the ground's layer 8, so it falls past the
    // ground.
    EXPECT_LT(through->GetNode().Position().y, -5.0f);
    // The ground's top is at -0.5 + 0.5 = 0, so a ball of radius 0.5 rests with its centre at 0.5.
    // Layers 9 and 8 are not an ignored pair.
    EXPECT_NEAR(resting->GetNode().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsLayerTest, LayerOrMatrixChangedWhileTouchingDropsThePairAndAllowingItAgainEnters) {
    eng::SceneObject* b = nullptr;
    LoadScene([&](eng::Scene& scene) {
        Runner(scene, "A", {0, 0, 0});
        b = &Runner(scene, "B", {0.5f, 0, 0});
    });
    eng::Physics::IgnoreLayerCollision(0, 8);
    Steps(1);
    calls.clear();

    // B now forms the ignored pair 0 and 8 with A. The pair is dropped without exit calls, which
    // is why the list below holds only the new enters.
    b->SetLayer(8);
    Steps(3);
    b->SetLayer(0);
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("A.OnTriggerEnter(B)", "B.OnTriggerEnter(A)"));

    calls.clear();
    // Here the layers stay as they are and the rule changes: ignoring layer 0 with itself drops
    // the pair, and passing false lifts the rule again.
    eng::Physics::IgnoreLayerCollision(0, 0);
    Steps(3);
    eng::Physics::IgnoreLayerCollision(0, 0, false);
    Steps(1);
    EXPECT_THAT(calls, ElementsAre("A.OnTriggerEnter(B)", "B.OnTriggerEnter(A)"));
}

TEST_F(PhysicsLayerTest, LayerNamesAndMatrixStartAfreshWithTheEngine) {
    EXPECT_EQ(eng::LayerMask::NameToLayer("Default"), eng::LayerMask::DEFAULT_LAYER);
    EXPECT_EQ(eng::LayerMask::NameToLayer("CollisionIgnore"), eng::LayerMask::COLLISION_IGNORE_LAYER);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Red"), -1);
    EXPECT_EQ(eng::LayerMask::NameToLayer(""), -1);
    eng::LayerMask::SetLayerName(8, "Red");
    eng::Physics::IgnoreLayerCollision(8, 31);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Red"), 8);
    EXPECT_EQ(eng::LayerMask::LayerToName(8), "Red");
    // A name without a layer adds no bit: Red gives 256, Default gives 1, and Blue is skipped,
    // making 257.
    EXPECT_EQ(eng::LayerMask::GetMask({"Red", "Default", "Blue"}).value, (1u << 8) | 1u);
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(31, 8));

    eng::Engine::Reset();
    EXPECT_EQ(eng::LayerMask::NameToLayer("Red"), -1);
    EXPECT_EQ(eng::LayerMask::LayerToName(8), "");
    EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(8, 31));
}

TEST_F(PhysicsLayerTest, LayerOutsideTheRangeIsAnIndexError) {
    EXPECT_THROW(eng::LayerMask::SetLayerName(32, "Far"), eng::IndexOutOfRangeError);
    EXPECT_THROW(eng::LayerMask::LayerToName(-1), eng::IndexOutOfRangeError);
    EXPECT_THROW(eng::Physics::IgnoreLayerCollision(0, 32), eng::IndexOutOfRangeError);
    // Layers run from 0 to 31. Asking a mask about 32 answers false, while the calls above throw
    // for an index outside the range.
    EXPECT_FALSE(eng::LayerMask::All().Contains(32));
}

}  // namespace
