/*
 * Checks where a VerticalLayoutGroup puts its rows on screen, by building a column of fixed size
 * and comparing row edges with values worked out by hand. Layout is triggered in two ways: by
 * calling LayOut directly, or by running a frame after a row was reordered or switched off.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using eng::RectTransform;
using eng::VerticalLayoutGroup;

class VerticalLayoutGroupTest : public test::UiTest {
protected:
    // A 300 x 400 column centred on the screen (x 390..690, y 760..1160), with padding 5 on top
    // and 10 between rows.
    VerticalLayoutGroup& MakeGroup() {
        RectTransform& area = MakeElement(MakeCanvas(), "Rows", {.size = {300, 400}});
        VerticalLayoutGroup& group = area.GetSceneObject().AddComponent<VerticalLayoutGroup>();
        group.paddingTop = 5;
        group.paddingLeft = 20;
        group.paddingRight = 40;
        group.spacing = 10;
        return group;
    }

    RectTransform& Row(VerticalLayoutGroup& group, const std::string& name, float height) {
        // The pivot is off centre on purpose: the expected edges hold only if the group allows for
        // each row's pivot.
        return MakeElement(group, name, {.pivot = {0.2f, 0.7f}, .size = {100, height}});
    }

    // Each row's top and bottom edge, in sibling order.
    static std::vector<glm::vec2> Edges(const VerticalLayoutGroup& group) {
        std::vector<glm::vec2> edges;
        for (const eng::Node* child : group.GetNode().Children()) {
            const eng::Rect rect = child->Owner().GetComponent<RectTransform>()->ScreenRect();
            edges.emplace_back(rect.max.y, rect.min.y);
        }
        return edges;
    }
};

TEST_F(VerticalLayoutGroupTest, RowsStackDownInSiblingOrderAndFollowAReorderInTheSameFrame) {
    VerticalLayoutGroup& group = MakeGroup();
    RectTransform& a = Row(group, "A", 40);
    Row(group, "B", 60);
    RectTransform& c = Row(group, "C", 40);
    group.LayOut();
    // Screen y grows upwards. A starts at 1160 - 5 = 1155 and ends 40 lower at 1115; a gap of 10
    // puts B at 1105 to 1045, and C at 1035 to 995.
    EXPECT_EQ(Edges(group), (std::vector<glm::vec2>{{1155, 1115}, {1105, 1045}, {1035, 995}}));

    // A reorder made during the frame's updates is laid out before the frame ends.
    eng::Engine::RunFrames(1);
    c.GetNode().SetSiblingIndex(0);
    eng::Engine::RunFrames(1);
    EXPECT_EQ(Edges(group), (std::vector<glm::vec2>{{1155, 1115}, {1105, 1065}, {1055, 995}}));

    // An inactive row takes no room.
    a.GetSceneObject().SetActive(false);
    eng::Engine::RunFrames(1);
    // The sibling order is now C, A, B. With A off, C keeps the top and B, still child 2, moves up
    // to 1155 - 40 - 10 = 1105.
    EXPECT_EQ(c.ScreenRect().max.y, 1155);
    EXPECT_EQ(group.GetNode().GetChild(2).Owner().GetComponent<RectTransform>()->ScreenRect().max.y, 1105);
}

TEST_F(VerticalLayoutGroupTest, RowsAlignBetweenThePaddings) {
    struct Case {
        VerticalLayoutGroup::Alignment alignment;
        float left;
    };
    // The area spans x 390 to 690 and a row is 100 wide. Left gives 390 + 20 = 410, Right gives
    // 690 - 40 - 100 = 550, and Center the midpoint of those two, 480.
    for (const Case& c :
         {Case{VerticalLayoutGroup::Alignment::Left, 410}, Case{VerticalLayoutGroup::Alignment::Center, 480},
          Case{VerticalLayoutGroup::Alignment::Right, 550}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        VerticalLayoutGroup& group = MakeGroup();
        const RectTransform& row = Row(group, "Row", 40);
        group.childAlignment = c.alignment;
        group.LayOut();
        EXPECT_EQ(row.ScreenRect().min.x, c.left);
    }
}

}  // namespace
