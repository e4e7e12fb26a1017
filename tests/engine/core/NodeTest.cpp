#include "engine/core/Node.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using test::ExpectNear;

using NodeTest = test::HeadlessTest;

TEST_F(NodeTest, WorldPlacementComposesAndDetachKeepsIt) {
    eng::SceneObject& parent = eng::SceneObject::Create("Parent");
    eng::SceneObject& child = eng::SceneObject::Create("Child");
    parent.GetNode().SetPosition({10, 0, 0});
    parent.GetNode().SetEulerAngles({0, 90, 0});
    parent.GetNode().SetLocalScale({2, 2, 2});
    child.GetNode().SetParent(&parent.GetNode(), false);
    child.GetNode().SetLocalPosition({0, 0, 1});
    ExpectNear(child.GetNode().Position(), {12, 0, 0});  // parent's forward is +X after a 90 degree yaw
    ExpectNear(child.GetNode().Forward(), {1, 0, 0});
    ExpectNear(child.GetNode().Right(), {0, 0, -1});

    child.GetNode().Detach();
    ExpectNear(child.GetNode().Position(), {12, 0, 0});
    ExpectNear(child.GetNode().LossyScale(), {2, 2, 2});
    ExpectNear(child.GetNode().EulerAngles(), {0, 90, 0});

    child.GetNode().SetParent(&parent.GetNode());  // keeps world placement
    ExpectNear(child.GetNode().LocalPosition(), {0, 0, 1});
    ExpectNear(child.GetNode().InverseTransformPoint({12, 0, 0}), {0, 0, 0});

    // The world rotation and scale read follow every later change above.
    parent.GetNode().SetEulerAngles({0, 180, 0});
    ExpectNear(child.GetNode().Forward(), {0, 0, -1});
    parent.GetNode().SetLocalScale({3, 3, 3});
    ExpectNear(child.GetNode().LossyScale(), {3, 3, 3});
    child.GetNode().Detach();
    child.GetNode().SetLocalScale({1, 1, 1});
    ExpectNear(child.GetNode().LossyScale(), {1, 1, 1});
    ExpectNear(child.GetNode().Forward(), {0, 0, -1});
}

TEST_F(NodeTest, ChildrenKeepOrderAndSiblingIndex) {
    eng::SceneObject& root = eng::SceneObject::Create("Root");
    eng::SceneObject* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &eng::SceneObject::Create("Row" + std::to_string(i));
        rows[i]->GetNode().SetParent(&root.GetNode());
    }
    // The order becomes Row2, Row0, Row1, so Row0 slides from index 0 to 1. Sending Row2 last
    // restores the first order.
    rows[2]->GetNode().SetSiblingIndex(0);
    EXPECT_EQ(root.GetNode().GetChild(0).Owner().Name(), "Row2");
    EXPECT_EQ(rows[0]->GetNode().SiblingIndex(), 1);
    rows[2]->GetNode().SetAsLastSibling();
    EXPECT_EQ(rows[2]->GetNode().SiblingIndex(), 2);
    // With three children the last valid index is 2.
    EXPECT_THROW(root.GetNode().GetChild(3), eng::IndexOutOfRangeError);
    EXPECT_EQ(root.GetNode().Find("Row1"), &rows[1]->GetNode());
}

TEST_F(NodeTest, EulerAnglesAreNormalisedAndLookAtAims) {
    eng::SceneObject& object = eng::SceneObject::Create("Looker");
    object.GetNode().SetEulerAngles({0, -90, 0});
    // Angles are read back from 0 up, so -90 becomes -90 + 360 = 270.
    ExpectNear(object.GetNode().EulerAngles(), {0, 270, 0});
    object.GetNode().SetPosition({1, 0, 1});
    object.GetNode().LookAt(glm::vec3(1, 0, 5));
    // From (1, 0, 1) the target lies 4 units along +Z; the next one lies 4 units along -X.
    ExpectNear(object.GetNode().Forward(), {0, 0, 1});
    object.GetNode().LookAt(glm::vec3(-3, 0, 1));
    ExpectNear(object.GetNode().Forward(), {-1, 0, 0});
    ExpectNear(object.GetNode().Up(), {0, 1, 0});
}

TEST_F(NodeTest, LayersOutsideTheRangeAreRefused) {
    eng::SceneObject& object = eng::SceneObject::Create("Layered");
    // Valid layers run from 0 to 31, and both neighbours of that range must throw.
    object.SetLayer(31);
    EXPECT_EQ(object.Layer(), 31);
    EXPECT_THROW(object.SetLayer(32), eng::IndexOutOfRangeError);
    EXPECT_THROW(object.SetLayer(-1), eng::IndexOutOfRangeError);
}

// A subtree already marked is not walked again, yet every watched node under a move is listed
// after each clearing, a node that starts watching inside a marked subtree is listed on the next
// move, and the world placement read is always the latest move's.
TEST_F(NodeTest, MovesUnderAMarkedSubtreeStillListEveryWatchedNode) {
    eng::SceneObject& parent = eng::SceneObject::Create("Parent");
    eng::SceneObject& child = eng::SceneObject::Create("Child");
    eng::SceneObject& grandchild = eng::SceneObject::Create("Grandchild");
    eng::SceneObject& late = eng::SceneObject::Create("Late");
    child.GetNode().SetParent(&parent.GetNode(), false);
    grandchild.GetNode().SetParent(&child.GetNode(), false);
    late.GetNode().SetParent(&child.GetNode(), false);
    eng::Node::Watcher watchers[3];
    child.GetNode().Watch(watchers[0]);
    grandchild.GetNode().Watch(watchers[1]);
    eng::Node::ClearMovedWatched();
    const std::vector<eng::Node*> both{&child.GetNode(), &grandchild.GetNode()};

    parent.GetNode().SetPosition({1, 0, 0});
    parent.GetNode().SetPosition({2, 0, 0});
    EXPECT_EQ(eng::Node::MovedWatched(), both);
    eng::Node::ClearMovedWatched();
    parent.GetNode().SetPosition({3, 0, 0});  // nothing composed since the first move
    EXPECT_EQ(eng::Node::MovedWatched(), both);

    eng::Node::ClearMovedWatched();
    late.GetNode().Watch(watchers[2]);
    parent.GetNode().SetPosition({4, 0, 0});
    EXPECT_EQ(eng::Node::MovedWatched(),
              (std::vector<eng::Node*>{&child.GetNode(), &grandchild.GetNode(), &late.GetNode()}));
    ExpectNear(grandchild.GetNode().Position(), {4, 0, 0});

    eng::Node::ClearMovedWatched();
    parent.GetNode().SetPosition({5, 0, 0});  // composed since: walked again
    EXPECT_EQ(eng::Node::MovedWatched().size(), 3u);
    ExpectNear(late.GetNode().Position(), {5, 0, 0});
    eng::Node::ClearMovedWatched();
}

// A node read between two moves of an ancestor is moved by the second too, wherever it sits:
// reading it or something above it leaves what is still dirty below unwalked, never stale.
TEST_F(NodeTest, ANodeReadBetweenMovesFollowsTheNextMove) {
    eng::SceneObject& root = eng::SceneObject::Create("Root");
    eng::SceneObject& middle = eng::SceneObject::Create("Middle");
    eng::SceneObject& leaf = eng::SceneObject::Create("Leaf");
    middle.GetNode().SetParent(&root.GetNode(), false);
    leaf.GetNode().SetParent(&middle.GetNode(), false);
    leaf.GetNode().SetLocalPosition({0, 1, 0});
    struct Read {
        const char* what;
        eng::SceneObject* read;
    };
    float x = 0.0f;
    for (const Read& read : {Read{"root", &root}, Read{"middle", &middle}, Read{"leaf", &leaf}}) {
        SCOPED_TRACE(read.what);
        root.GetNode().SetRotation(glm::quat(1, 0, 0, 0));
        root.GetNode().SetPosition({++x, 0, 0});
        read.read->GetNode().Position();
        root.GetNode().SetPosition({++x, 0, 0});
        ExpectNear(leaf.GetNode().Position(), {x, 1, 0});
        root.GetNode().SetEulerAngles({0, 0, 90 * x});
        ExpectNear(middle.GetNode().Up(), root.GetNode().Up());
    }
}

}  // namespace
