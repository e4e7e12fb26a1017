// The drag schemes on a 1080-pixel-wide screen at 60 frames a second, driven by a scripted mouse.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/controls/ControlMoveWithSlide.h"
#include "game/controls/ControlMoveWithSwipe.h"
#include "game/controls/ControlRotateWithSwipe.h"
#include "game/controls/ControlWithDeltaMouse.h"
#include "game/controls/ControlWithSwipeWay.h"
#include "tests/support/HeadlessTest.h"

namespace {

using At = eng::ScriptedInput::At;

class ControlSchemesTest : public test::HeadlessTest {
protected:
    // The base fixture is set up first, then the screen size. The expected distances below are
    // fractions of this 1080-pixel width and 1920-pixel height, so another size would change them.
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Screen::SetSize(1080, 1920);
    }

    // One object carrying the scheme, set up before its creation runs.
    template <class Scheme>
    Scheme& Build(const std::function<void(Scheme&)>& setUp = {}) {
        // Filled in while LoadScene runs its callback and dereferenced only after LoadScene has
        // returned.
        Scheme* scheme = nullptr;
        LoadScene([&](eng::Scene& scene) {
            scheme = &scene.CreateObject("Steered").AddComponent<Scheme>();
            // An empty std::function tests false, and calling it would throw, so Build without an
            // argument leaves the scheme at its own defaults.
            if (setUp)
                setUp(*scheme);
        });
        return *scheme;
    }

    static eng::ScriptedInput& Script() {
        auto script = std::make_unique<eng::ScriptedInput>();
        // The reference is taken before the move because the unique_ptr is null afterwards. The
        // script object itself stays where it is, so callers can go on adding steps after
        // InputState has taken ownership.
        eng::ScriptedInput& ref = *script;
        eng::InputState::SetSource(std::move(script));
        return ref;
    }
};

// With mouseDamp 600 a drag of the full 1080-pixel width aims 600 units away; at lerpMultiplier 1
// one frame covers 1/60 of that.
TEST_F(ControlSchemesTest, SidewaysSchemesFollowTheDragWithinTheirClampAndNeverPassTheTarget) {
    struct Row {
        const char* name;
        float clampMaxVal;
        float lerpMultiplier;
        float dragPixels;  // in one frame
        float expectedX;
    };
    // Take the leftward row: -540 pixels is half the width, so the target is -300 and one frame
    // covers -5. A clamp of 4 cuts the step of 10 down to 4. With a multiplier of 120 the blend
    // would be 120/60 = 2, which has to be limited to 1 to land on 600 and not on 1200.
    const Row rows[] = {
        {"the default clamp holds it at zero", 0.0f, 1.0f, 1080.0f, 0.0f},
        {"a frame's share of the target", 100.0f, 1.0f, 1080.0f, 10.0f},
        {"a leftward drag", 100.0f, 1.0f, -540.0f, -5.0f},
        {"stopped exactly at the clamp", 4.0f, 1.0f, 1080.0f, 4.0f},
        {"stopped exactly at the lower clamp", 4.0f, 1.0f, -1080.0f, -4.0f},
        {"a blend above 1 reaches the target, not beyond", 1000.0f, 120.0f, 1080.0f, 600.0f},
    };
    for (const Row& row : rows) {
        // Both schemes run through the same rows, so a change to one that alters its sideways
        // motion must keep it equal to the other.
        for (const bool slide : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (slide ? " (slide)" : " (swipe)"));
            // Each combination starts from a reset engine, which lets its script count from frame
            // 0 again.
            eng::Engine::Reset();
            eng::Node* node = nullptr;
            // A generic lambda, because the two schemes are different types that share these two
            // fields. It also takes the node, so the checks below need not know which scheme was
            // built.
            const auto setUp = [&](auto& scheme) {
                scheme.clampMaxVal = row.clampMaxVal;
                scheme.lerpMultiplier = row.lerpMultiplier;
                node = &scheme.GetNode();
            };
            if (slide) {
                Build<game::ControlMoveWithSlide>(setUp);
            } else {
                Build<game::ControlMoveWithSwipe>(setUp);
            }
            // Height and depth are given values other than zero so that a scheme writing to those
            // axes would be noticed.
            node->SetPosition({0.0f, 2.0f, 3.0f});
            Script()
                .MousePress(At::Frame(0), {540, 500})
                .MouseMove(At::Frame(1), {540 + row.dragPixels, 500})
                .MouseRelease(At::Frame(5));
            // Runs frames 0 and 1: the press sets the starting point and the single move makes the
            // whole drag. The release at frame 5 lies beyond the five frames run here, so the
            // button stays down throughout.
            Frames(2);
            EXPECT_NEAR(node->Position().x, row.expectedX, 1e-3f);
            Frames(3);  // held still: each frame measures from the last, so nothing more
            EXPECT_NEAR(node->Position().x, row.expectedX, 1e-3f);
            EXPECT_FLOAT_EQ(node->Position().y, 2.0f);
            EXPECT_FLOAT_EQ(node->Position().z, 3.0f);
        }
    }
}

TEST_F(ControlSchemesTest, TheRotateSchemeTurnsWithoutLimit) {
    eng::Node* node = nullptr;
    Build<game::ControlRotateWithSwipe>([&](game::ControlRotateWithSwipe& scheme) {
        // 60 divided by 60 frames a second gives a blend of 1, so no part of a frame's turn is
        // left over for the next one.
        scheme.lerpMultiplier = 60.0f;  // a whole target per frame
        scheme.mouseDamp = 360.0f;      // a full turn per screen width
        node = &scheme.GetNode();
    });
    // The moves go on to x = 1500, past the screen's right edge, and the distance still counts in
    // full.
    eng::ScriptedInput& script = Script().MousePress(At::Frame(0), {0, 500});
    for (int frame = 1; frame <= 5; ++frame)  // 5 × 100 degrees
        script.MouseMove(At::Frame(frame), {frame * 300.0f, 500});
    Frames(6);
    // Each 300-pixel step is 300 / 1080 × 360 = 100 degrees. Five of them make 500, which reads
    // back as 500 - 360 = 140.
    EXPECT_NEAR(node->EulerAngles().y, 140.0f, 1e-2f);
}

TEST_F(ControlSchemesTest, TheVerticalDragDetectorReportsOncePerThresholdAndStopsOnRestOrRelease) {
    // 10 % of 1920 pixels: 192 pixels a report.
    Build<game::ControlWithDeltaMouse>(
        [](game::ControlWithDeltaMouse& s) { s.SetPercentageOfScreen(10.0f); });
    std::vector<std::string> events;
    const auto dragged = game::ControlWithDeltaMouse::onDraggedEnough.Add(
        [&](glm::vec2 way) { events.push_back("way " + std::to_string(static_cast<int>(way.y))); });
    const auto stopped = game::ControlWithDeltaMouse::inputStopped.Add([&] { events.push_back("stopped"); });
    eng::Application::SetPlatform(eng::RuntimePlatform::Android);
    Script()
        .TouchPress(At::Frame(0), 0, {500, 100})
        .TouchMove(At::Frame(1), 0, {900, 250})  // 150 up, a long way across: nothing
        .TouchMove(At::Frame(2), 0, {900, 300})  // 200 up since the press
        .TouchMove(At::Frame(3), 0, {900, 100})  // 200 down since that report
        .TouchRelease(At::Frame(5), 0);
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"way 1", "way -1", "stopped", "stopped"}));
    game::ControlWithDeltaMouse::onDraggedEnough.Remove(dragged);
    game::ControlWithDeltaMouse::inputStopped.Remove(stopped);
}

TEST_F(ControlSchemesTest, AZeroThresholdReportsEveryHeldMouseFrameAndAStillOneAsDown) {
    Build<game::ControlWithDeltaMouse>();
    std::vector<glm::vec2> ways;
    int stops = 0;
    const auto dragged =
        game::ControlWithDeltaMouse::onDraggedEnough.Add([&](glm::vec2 way) { ways.push_back(way); });
    const auto stopped = game::ControlWithDeltaMouse::inputStopped.Add([&] { ++stops; });
    Script()
        .MousePress(At::Frame(0), {500, 100})
        .MouseMove(At::Frame(2), {500, 101})
        .MouseRelease(At::Frame(4));
    Frames(5);
    EXPECT_EQ(ways, (std::vector<glm::vec2>{{0, -1}, {0, 1}, {0, -1}}));
    EXPECT_EQ(stops, 1);  // a held mouse never rests
    game::ControlWithDeltaMouse::onDraggedEnough.Remove(dragged);
    game::ControlWithDeltaMouse::inputStopped.Remove(stopped);
}

TEST_F(ControlSchemesTest, TheFourWaySwipeReportsTheWholeDragSinceThePress) {
    Build<game::ControlWithSwipeWay>();
    std::vector<glm::vec2> ways;
    const auto token = game::ControlWithSwipeWay::draggedWay.Add([&](glm::vec2 way) { ways.push_back(way); });
    // Frame 1 has no movement and reports down. Frame 4 is the telling one: from the press the
    // drag is (10, 60), which is up, whereas from the previous frame it would be (110, 90), which
    // is right.
    Script()
        .MousePress(At::Frame(0), {500, 500})
        .MouseMove(At::Frame(2), {530, 470})  // a tie goes to the vertical
        .MouseMove(At::Frame(3), {400, 470})  // left, measured from the press
        .MouseMove(At::Frame(4), {510, 560})
        .MouseRelease(At::Frame(5));
    Frames(6);
    EXPECT_EQ(ways, (std::vector<glm::vec2>{{0, -1}, {0, -1}, {-1, 0}, {0, 1}}));
    game::ControlWithSwipeWay::draggedWay.Remove(token);
}

}  // namespace
