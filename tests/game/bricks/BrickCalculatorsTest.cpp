// The arena's small calculators: the slot grid of a character's load, the staircase-total table
// and its nearest-size lookup, and the platform's border test.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/bricks/PlatformBorderCalculator.h"
#include "game/bricks/ReformationCalculator.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/VectorExpect.h"

namespace {

// assets/resources/BrickData.json
constexpr float BRICK_HEIGHT = 0.25f;
constexpr float BRICK_LENGTH = 0.6f;

// One calculator setup with the slots it must produce. Both lists have one entry per expected
// slot, and the name doubles as the test's name suffix, so it must be unique and made of
// identifier characters.
struct SlotCase {
    const char* name;
    int positionCount;
    float presetLength;  // 0: from the brick data
    float presetHeight;
    std::vector<glm::vec3> forward;
    std::vector<glm::vec3> upward;

    friend void PrintTo(const SlotCase& row, std::ostream* out) { *out << row.name; }
};

class LocalPositionCalculatorTest : public test::HeadlessTest,
                                    public ::testing::WithParamInterface<SlotCase> {
protected:
};

// Checks that the count and steps set in the scene become two lists of offsets, one running back
// along -Z and one up along Y, and that reads outside them throw.
TEST_P(LocalPositionCalculatorTest, BuildsBothSlotListsAtCreation) {
    const SlotCase& c = GetParam();
    // Steps preset in the scene must not reach for the brick data: hide it, and expect no complaint.
    const bool presetOnly = c.presetLength > 0.0f && c.presetHeight > 0.0f;
    if (presetOnly)
        eng::Resources::SetRoot(UserRoot());
    // The setters run after AddComponent but still inside the scene callback, so the expected
    // lists can come out only if they are built after the callback has set these values.
    LoadScene([&](eng::Scene& scene) {
        auto& calculator =
            scene.CreateObject("LocalPositionCalculator").AddComponent<game::LocalPositionCalculator>();
        calculator.SetPositionCount(c.positionCount);
        calculator.SetLength(c.presetLength);
        calculator.SetHeight(c.presetHeight);
    });
    const game::LocalPositionCalculator& calculator = game::LocalPositionCalculator::Instance();

    // The count is compared with the expected list, not with the requested number: a request for
    // -3 must report 0 slots.
    ASSERT_EQ(calculator.PositionCount(), static_cast<int>(c.upward.size()));
    for (size_t i = 0; i < c.upward.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        test::ExpectNear(calculator.GetForwardPosWithIndex(static_cast<int>(i)), c.forward[i]);
        test::ExpectNear(calculator.GetUpwardPosWithIndex(static_cast<int>(i)), c.upward[i]);
    }
    // The first index past the end. In the two cases without slots this is 0, so even the first
    // slot must throw there.
    const int pastTheEnd = calculator.PositionCount();
    EXPECT_THROW(calculator.GetUpwardPosWithIndex(pastTheEnd), eng::IndexOutOfRangeError);
    EXPECT_THROW(calculator.GetForwardPosWithIndex(-1), eng::IndexOutOfRangeError);
    EXPECT_EQ(ErrorsContaining("") + WarningsContaining(""), 0);
}

// A step of 0 is filled from the brick data on its own, without touching the other:
// PresetLengthKept goes back by 2 per slot while it still climbs by the data's 0.25.
INSTANTIATE_TEST_SUITE_P(
    Slots, LocalPositionCalculatorTest,
    ::testing::Values(
        SlotCase{"StepsFromTheBrickData",
                 4,
                 0.0f,
                 0.0f,
                 {{0, 0, 0}, {0, 0, -BRICK_LENGTH}, {0, 0, -2 * BRICK_LENGTH}, {0, 0, -3 * BRICK_LENGTH}},
                 {{0, 0, 0}, {0, BRICK_HEIGHT, 0}, {0, 2 * BRICK_HEIGHT, 0}, {0, 3 * BRICK_HEIGHT, 0}}},
        SlotCase{"PresetLengthKept",
                 3,
                 2.0f,
                 0.0f,
                 {{0, 0, 0}, {0, 0, -2}, {0, 0, -4}},
                 {{0, 0, 0}, {0, BRICK_HEIGHT, 0}, {0, 2 * BRICK_HEIGHT, 0}}},
        SlotCase{"PresetStepsNeedNoBrickData",
                 2,
                 1.5f,
                 0.5f,
                 {{0, 0, 0}, {0, 0, -1.5f}},
                 {{0, 0, 0}, {0, 0.5f, 0}}},
        SlotCase{"NoSlots", 0, 0.0f, 0.0f, {}, {}}, SlotCase{"NegativeCount", -3, 0.0f, 0.0f, {}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

class ReformationCalculatorTest : public test::HeadlessTest {
protected:
    game::ReformationCalculator& MakeCalculator() {
        // The calculator is created in an empty scene that is already loaded, so a test can read
        // its table and log as soon as this returns.
        LoadScene([](eng::Scene&) {});
        return eng::SceneObject::Create("ReformationCalculator").AddComponent<game::ReformationCalculator>();
    }
};

// The table maps a column count k to the bricks in a staircase of columns 1 to k. The running sum
// gives 1, 3, 6, 10 and so on, up to 20100 for k = 200.
TEST_F(ReformationCalculatorTest, CreationTabulatesAndLogsTheTotalsOfTwoHundredStaircases) {
    const game::ReformationCalculator& calculator = MakeCalculator();
    std::vector<std::string> expected;
    int total = 0;
    for (int k = 1; k <= 200; ++k) {
        total += k;
        expected.push_back("<b><color=yellow>" + std::to_string(total) + "</color></b>");
        EXPECT_EQ(calculator.BrickCountAndTotalBrickCount().at(k), total) << "k = " << k;
    }
    EXPECT_EQ(calculator.BrickCountAndTotalBrickCount().size(), 200u);
    // Compares the whole captured log, so creation must write these 200 lines in rising order and
    // nothing else.
    EXPECT_EQ(CapturedLines(), expected);
}

// A brick total and the column count whose staircase total lies nearest to it.
struct NearestCase {
    int total;
    int columns;  // 0: no strict nearest in the walk, the lookup fails

    friend void PrintTo(const NearestCase& row, std::ostream* out) {
        *out << row.total << " -> " << row.columns;
    }
};

class ReformationNearestTest : public ReformationCalculatorTest,
                               public ::testing::WithParamInterface<NearestCase> {};

// The lookup takes its input from the stored temporary total, not from an argument. Success clears
// that total to 0 and failure leaves it as it was, so the two branches check different state
// afterwards.
TEST_P(ReformationNearestTest, FindsTheStaircaseWithTheNearestTotalOrFails) {
    const NearestCase c = GetParam();
    game::ReformationCalculator& calculator = MakeCalculator();
    calculator.SetTempTotalBrickCount(c.total);
    // Drops the lines logged at creation, so that the comparisons below see the lookup's own
    // output only.
    eng::Log::ClearCaptured();

    if (c.columns > 0) {
        EXPECT_EQ(calculator.GetNearestValue(), c.columns);
        EXPECT_EQ(calculator.TempTotalBrickCount(), 0);
        // The log reports the staircase's total, not its column count: for 4 columns it is 4 * 5 /
        // 2 = 10.
        const int staircase = c.columns * (c.columns + 1) / 2;
        EXPECT_EQ(CapturedLines(), (std::vector<std::string>{"TOTAL COUNT :" + std::to_string(c.total),
                                                             "VALUE OF KEY : " + std::to_string(staircase)}));
    } else {
        EXPECT_THROW(calculator.GetNearestValue(), eng::IndexOutOfRangeError);
        EXPECT_EQ(calculator.TempTotalBrickCount(), c.total);  // kept
        EXPECT_EQ(CapturedLines(), (std::vector<std::string>{"TOTAL COUNT :" + std::to_string(c.total),
                                                             "THIS IS ERROR : 199"}));
    }
    // Found or not, the lookup logs exactly two lines, and both are at error level.
    EXPECT_EQ(ErrorsContaining(""), 2);
}

// Neighbouring totals decide the answer. For 4, the total 3 is 1 away and 6 is 2 away, giving 2
// columns; for 5 it is the other way round, giving 3. For 8, both 6 and 10 are 2 away, so no
// strict nearest exists and the lookup throws. In the same way 20000 lies 100 from both 19900 and
// 20100.
INSTANTIATE_TEST_SUITE_P(
    Totals, ReformationNearestTest,
    ::testing::Values(NearestCase{3, 2}, NearestCase{4, 2}, NearestCase{5, 3}, NearestCase{7, 3},
                      NearestCase{9, 4}, NearestCase{10, 4}, NearestCase{12, 4}, NearestCase{13, 5},
                      NearestCase{19900, 199},
                      // Nearest to one column, to two hundred, or halfway between two totals.
                      NearestCase{0, 0}, NearestCase{1, 0}, NearestCase{2, 0}, NearestCase{8, 0},
                      NearestCase{20000, 0}, NearestCase{20100, 0}));

struct BorderCase {
    glm::vec3 calculatorAt;
    glm::vec3 point;
    bool inside;

    friend void PrintTo(const BorderCase& row, std::ostream* out) {
        *out << "calculator (" << row.calculatorAt.x << ", " << row.calculatorAt.z << "), point ("
             << row.point.x << ", " << row.point.y << ", " << row.point.z << ")";
    }
};

class PlatformBorderTest : public test::HeadlessTest, public ::testing::WithParamInterface<BorderCase> {};

// The lengths are full widths laid crosswise: vertical 10 allows x from -5 to 5, and horizontal 20
// allows z from -10 to 10, for a calculator at the origin.
TEST_P(PlatformBorderTest, InBordersBoundsXByVerticalAndZByHorizontal) {
    const BorderCase c = GetParam();
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& object = scene.CreateObject("Borders");
        object.GetNode().SetPosition(c.calculatorAt);
        auto& borders = object.AddComponent<game::PlatformBorderCalculator>();
        borders.SetHorizontal(20.0f);
        borders.SetVertical(10.0f);
        scene.CreateObject("Character").GetNode().SetPosition(c.point);
    });
    eng::Scene& scene = eng::SceneManager::ActiveScene();
    auto& borders = *scene.FindObjectByName("Borders")->GetComponent<game::PlatformBorderCalculator>();
    eng::Node& character = scene.FindObjectByName("Character")->GetNode();
    EXPECT_EQ(borders.InBorders(character), c.inside);
    // Where the calculator's node is later moved does not matter: its position is taken at creation.
    borders.GetNode().SetPosition({100.0f, 0.0f, 100.0f});
    EXPECT_EQ(borders.InBorders(character), c.inside);
}

// The limits themselves count as inside: 5 passes and 5.1 does not. Height is ignored, as the
// point at y 40 shows. For a node at (2, 0, 3) the limits grow to 5 + 2 = 7 in x and 10 + 3 = 13
// in z, on both sides of the origin.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlatformBorderTest,
    ::testing::Values(BorderCase{{0, 0, 0}, {5, 0, 0}, true}, BorderCase{{0, 0, 0}, {5.1f, 0, 0}, false},
                      BorderCase{{0, 0, 0}, {0, 0, -10}, true}, BorderCase{{0, 0, 0}, {0, 0, -10.1f}, false},
                      BorderCase{{0, 0, 0}, {-5, 40, 10}, true},
                      // An offset node widens both bands about the origin instead of shifting them.
                      BorderCase{{2, 0, 3}, {-7, 0, 0}, true}, BorderCase{{2, 0, 3}, {7.1f, 0, 0}, false},
                      BorderCase{{2, 0, 3}, {0, 0, -13}, true}, BorderCase{{2, 0, 3}, {0, 0, 13.1f}, false}));

}  // namespace
