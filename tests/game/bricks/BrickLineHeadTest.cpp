// A column on its own: its life from the column pool to a stack and back, and its move to a
// backward slot.
#include "game/bricks/BrickLineHead.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/bricks/BrickDestroyEffect.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

constexpr float BRICK_HEIGHT = 0.25f;  // assets/resources/BrickData.json
constexpr glm::vec3 PARKING{0.0f, 1000.0f, 0.0f};

class BrickLineHeadTest : public test::ArenaTest {
protected:
    // Both takes go through the same pool, which lets the first test compare the two handles.
    static eng::Ref<game::BrickLineHead> TakeColumn() {
        return game::PoolManager::Instance().brickLineHeadPool->pool.Pull<game::BrickLineHead>();
    }
    // Called on the first take and again after a drop, so a returned column has to look here just
    // like one not yet used.
    static void ExpectFresh(const game::BrickLineHead& column) {
        EXPECT_TRUE(column.GetSceneObject().ActiveSelf());
        EXPECT_EQ(column.GetNode().Parent(), nullptr);
        EXPECT_EQ(column.GetNode().Position(), PARKING);
        EXPECT_FALSE(column.ConnectedToPlayer());
        EXPECT_EQ(column.BrickCount(), 0);
    }
};

TEST_F(BrickLineHeadTest, AColumnIsFilledTrimmedDroppedAndTakenAgainFromItsPool) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    const eng::Ref<game::BrickLineHead> column = TakeColumn();
    ExpectFresh(*column);

    // The callback stores the brick count at the moment it runs: a call after each brick would
    // give 1, 2, 3, and a single early call a number below 3.
    std::vector<int> countsAtEnd;
    column->SetBrickHolderVariables(3, 9, red, Stack(0),
                                    [&] { countsAtEnd.push_back(column->BrickCount()); });
    EXPECT_EQ(countsAtEnd, std::vector<int>{3});  // once, after the last brick
    EXPECT_TRUE(column->ConnectedToPlayer());
    EXPECT_EQ(column->BrickManager().Get(), &Stack(0));
    EXPECT_EQ(column->PlayerData(), red);
    EXPECT_EQ(column->GetSceneObject().Layer(), 9);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("brick " + std::to_string(i));
        const game::Brick& brick = *column->Bricks()[static_cast<size_t>(i)];
        EXPECT_EQ(brick.GetNode().Parent(), &column->GetNode());
        // Bricks stack upward from zero in the column's own space, so the three stand at 0, 0.25
        // and 0.5.
        test::ExpectNear(brick.GetNode().LocalPosition(), {0.0f, BRICK_HEIGHT * static_cast<float>(i), 0.0f});
        EXPECT_EQ(brick.PlayerDataSo(), red);
        EXPECT_FALSE(brick.Col()->Enabled());
    }

    const eng::Ref<game::Brick> top = column->Bricks()[2];
    column->RemoveLastBrick();
    EXPECT_EQ(column->BrickCount(), 2);
    EXPECT_FALSE(top->GetSceneObject().ActiveSelf());
    // Trimming makes no burst, so the two effects counted further down come from the drop alone.
    EXPECT_TRUE(eng::SceneManager::ActiveScene().FindObjectsOfType<game::BrickDestroyEffect>().empty());

    // Takes the column off its parking place and records where its bricks are, (3, 0, -2) and (3,
    // 0.25, -2), because the drop empties the brick list.
    column->GetNode().SetPosition({3.0f, 0.0f, -2.0f});
    const std::vector<glm::vec3> brickPositions{column->Bricks()[0]->GetNode().Position(),
                                                column->Bricks()[1]->GetNode().Position()};
    // The argument lies far from both bricks, which lets the checks below tell bursts at the
    // bricks from bursts at the passed point.
    column->DropBricks({9.0f, 9.0f, 9.0f});
    EXPECT_FALSE(column->ConnectedToPlayer());
    EXPECT_FALSE(column->GetSceneObject().ActiveSelf());
    EXPECT_EQ(column->GetSceneObject().HideFlags(), 1);
    EXPECT_EQ(column->GetNode().Position(), PARKING);
    EXPECT_EQ(column->BrickCount(), 0);
    const auto effects = eng::SceneManager::ActiveScene().FindObjectsOfType<game::BrickDestroyEffect>();
    ASSERT_EQ(effects.size(), 2u);
    for (const auto& effect : effects) {
        const glm::vec3 p = effect->GetNode().Position();
        EXPECT_TRUE(glm::distance(p, brickPositions[0]) < 1e-5f ||
                    glm::distance(p, brickPositions[1]) < 1e-5f);
        EXPECT_EQ(
            effect->GetComponent<eng::ParticleSystem>()->PropertyBlock().FindColor(eng::Material::BASE_COLOR),
            red->playerColor);
    }

    const eng::Ref<game::BrickLineHead> again = TakeColumn();
    // The same object comes back, so its fresh state has to be the work of the drop or the pull,
    // not of a new instance.
    EXPECT_EQ(again, column);
    ExpectFresh(*again);
}

TEST_F(BrickLineHeadTest, AColumnMayBeEmptyAndRefusesAnAbsentIdentity) {
    BuildArena({});
    const eng::Ref<game::BrickLineHead> column = TakeColumn();
    // No bricks, no owning stack and no callback are accepted together, and the column still
    // counts as connected.
    column->SetBrickHolderVariables(0, 8, red, {}, {});
    EXPECT_TRUE(column->ConnectedToPlayer());
    EXPECT_EQ(column->BrickCount(), 0);

    // An absent identity is logged and the previous one stays, so the brick this call adds is red.
    column->SetBrickHolderVariables(1, 8, {}, {}, {});
    EXPECT_EQ(InfosContaining("<b><color=red>NULL DATA </color></b>"), 1);
    EXPECT_EQ(column->PlayerData(), red);
    EXPECT_EQ(column->Bricks().at(0)->PlayerDataSo(), red);
}

struct SlotLineCase {
    int index;
    const char* line;

    friend void PrintTo(const SlotLineCase& row, std::ostream* out) {
        *out << row.index << " -> " << row.line;
    }
};

class MoveToIndexTest : public BrickLineHeadTest, public ::testing::WithParamInterface<SlotLineCase> {};

TEST_P(MoveToIndexTest, LogsTheBackwardSlotAndMovesThereInHalfASecond) {
    BuildArena({});
    const SlotLineCase c = GetParam();
    eng::SceneObject& holder = eng::SceneObject::Create("Holder");
    // The holder's offset keeps local and world positions apart: a move made in world space would
    // miss the checks at the end.
    holder.GetNode().SetPosition({5.0f, 0.0f, 0.0f});
    const eng::Ref<game::BrickLineHead> column = TakeColumn();
    column->GetNode().SetParent(&holder.GetNode(), false);
    column->GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Set-up may have logged lines, and the next check compares the whole capture with a single
    // line.
    eng::Log::ClearCaptured();

    column->MoveToIndex(c.index);
    EXPECT_EQ(CapturedLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(ErrorsContaining(c.line), 1);

    const glm::vec3 slot = game::LocalPositionCalculator::Instance().GetForwardPosWithIndex(c.index);
    Seconds(0.25);
    // For index 0 start and slot coincide, so there is nothing in between to check; for the others
    // half of the half second has passed and the column must be on its way.
    if (c.index > 0) {
        const float z = column->GetNode().LocalPosition().z;
        EXPECT_LT(z, 0.0f);
        EXPECT_GT(z, slot.z);
    }
    Seconds(0.3);
    test::ExpectNear(column->GetNode().LocalPosition(), slot);  // unrounded
    test::ExpectNear(column->GetNode().Position(), holder.GetNode().Position() + slot);
}

// The expected lines put a slot 0.6 further back per index: 2 gives -1.2 and 5 gives -3.0, printed
// with one decimal.
INSTANTIATE_TEST_SUITE_P(Slots, MoveToIndexTest,
                         ::testing::Values(SlotLineCase{0, "(0.0, 0.0, 0.0)"},
                                           SlotLineCase{2, "(0.0, 0.0, -1.2)"},
                                           SlotLineCase{5, "(0.0, 0.0, -3.0)"}));

}  // namespace
