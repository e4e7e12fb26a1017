// The press moments of one pointer: touch and mouse paths, by platform, and the scheme holder.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "game/controls/ControlManager.h"
#include "game/controls/ControlWithSwipeWay.h"
#include "game/controls/InputHandler.h"
#include "tests/support/HeadlessTest.h"

namespace {

using At = eng::ScriptedInput::At;
using eng::RuntimePlatform;

// Writes one letter per frame: D down, H hold, S hold without moving, U up, - nothing.
class MomentRecorder : public game::InputHandler {
public:
    // Grows for as long as the component is dispatched; its length equals the number of frames as
    // long as no frame brings two moments.
    std::string moments;

protected:
    void OnTapDown() override { Mark('D'); }
    void OnTapHold() override { Mark('H'); }
    void OnTapHoldAndNotMove() override { Mark('S'); }
    void OnTapUp() override { Mark('U'); }
    // Relies on late update coming after the frame's tap callbacks: a dash is written only when
    // none of them has marked the frame.
    void OnLateUpdate() override {
        if (!_marked)
            moments += '-';
        // Cleared at the end of the frame so that the next one starts unmarked; otherwise one
        // moment would suppress all later dashes.
        _marked = false;
    }

private:
    // Appends without looking at the flag, so two moments in one frame give two letters and the
    // comparison fails instead of hiding one of them.
    void Mark(char moment) {
        moments += moment;
        _marked = true;
    }
    bool _marked = false;
};

class InputTest : public test::HeadlessTest {
protected:
    static eng::ScriptedInput& Script() {
        auto script = std::make_unique<eng::ScriptedInput>();
        // Taken before ownership passes to InputState, since the unique_ptr no longer points at
        // the script after the move.
        eng::ScriptedInput& ref = *script;
        eng::InputState::SetSource(std::move(script));
        return ref;
    }
};

TEST_F(InputTest, TouchAndMouseGiveTheirOwnMoments) {
    struct Row {
        const char* name;
        RuntimePlatform platform;
        std::function<void(eng::ScriptedInput&)> script;
        const char* moments;
    };
    const Row rows[] = {
        {"a still mouse button is held", RuntimePlatform::LinuxPlayer,
         [](eng::ScriptedInput& s) {
             s.MousePress(At::Frame(0), {10, 10}).MouseRelease(At::Frame(4));
         },
         "DHHHU-"},
        {"a moving mouse button is held", RuntimePlatform::WindowsPlayer,
         [](eng::ScriptedInput& s) {
             s.MousePress(At::Frame(0), {10, 10})
                 .MouseDrag(At::Frame(1), At::Frame(3), {90, 10})
                 .MouseRelease(At::Frame(4));
         },
         "DHHHU-"},
        {"only the left button counts", RuntimePlatform::OSXPlayer,
         [](eng::ScriptedInput& s) {
             s.MousePress(At::Frame(0), {10, 10}, 1).MouseRelease(At::Frame(2), 1);
         },
         "----"},
        {"a still finger rests and a moving one holds", RuntimePlatform::Android,
         [](eng::ScriptedInput& s) {
             s.TouchPress(At::Frame(0), 0, {10, 10})
                 .TouchMove(At::Frame(2), 0, {20, 10})
                 .TouchRelease(At::Frame(4), 0);
         },
         "DSHSU-"},
        {"a cancelled touch gives no release", RuntimePlatform::IPhonePlayer,
         [](eng::ScriptedInput& s) {
             s.TouchPress(At::Frame(0), 0, {10, 10}).TouchCancel(At::Frame(2), 0);
         },
         "DS---"},
        {"a second finger is not seen", RuntimePlatform::Android,
         [](eng::ScriptedInput& s) {
             s.TouchPress(At::Frame(0), 0, {10, 10})
                 .TouchPress(At::Frame(1), 1, {50, 50})
                 .TouchMove(At::Frame(2), 1, {60, 60})
                 .TouchRelease(At::Frame(3), 0)
                 .TouchMove(At::Frame(4), 1, {70, 70})
                 .TouchRelease(At::Frame(5), 1);
         },
         "DSSU---"},
        {"a phone reads no mouse", RuntimePlatform::Android,
         [](eng::ScriptedInput& s) {
             s.MousePress(At::Frame(0), {10, 10}).MouseRelease(At::Frame(2));
         },
         "----"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Engine::Reset();
        eng::Application::SetPlatform(row.platform);
        MomentRecorder* recorder = nullptr;
        LoadScene([&](eng::Scene& scene) {
            recorder = &scene.CreateObject("Pointer").AddComponent<MomentRecorder>();
        });
        row.script(Script());
        const std::string expected = row.moments;
        Frames(static_cast<int>(expected.size()));
        EXPECT_EQ(recorder->moments, expected);
    }
}

TEST_F(InputTest, ADisabledComponentIsDispatchedNothingAndAPressInProgressIsSeenOnReturn) {
    MomentRecorder* recorder = nullptr;
    LoadScene(
        [&](eng::Scene& scene) { recorder = &scene.CreateObject("Pointer").AddComponent<MomentRecorder>(); });
    Script().MousePress(At::Frame(0), {10, 10}).MouseRelease(At::Frame(4));
    recorder->SetEnabled(false);
    Frames(2);
    recorder->SetEnabled(true);
    Frames(4);
    EXPECT_EQ(recorder->moments, "HHU-");
}

TEST_F(InputTest, TheControlManagerHoldsTheSchemeOfItsOwnObject) {
    game::ControlManager* withScheme = nullptr;
    game::ControlManager* without = nullptr;
    game::ControlWithSwipeWay* scheme = nullptr;
    // The scheme sits on the same object as the first manager. The second manager's object has
    // none, and that scheme elsewhere in the scene must not be picked up for it.
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& steered = scene.CreateObject("Steered");
        scheme = &steered.AddComponent<game::ControlWithSwipeWay>();
        withScheme = &steered.AddComponent<game::ControlManager>();
        without = &scene.CreateObject("Plain").AddComponent<game::ControlManager>();
    });
    EXPECT_EQ(withScheme->Control(), scheme);
    EXPECT_EQ(without->Control(), nullptr);
}

}  // namespace
