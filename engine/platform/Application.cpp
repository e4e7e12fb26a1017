#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

constexpr RuntimePlatform BUILD_PLATFORM =
#if defined(_WIN32)
    RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    RuntimePlatform::OSXPlayer;
#else
    // Any target that is neither Windows nor Apple counts as Linux.
    RuntimePlatform::LinuxPlayer;
#endif

struct ApplicationState {
    RuntimePlatform platform = BUILD_PLATFORM;
    bool quitRequested = false;
    bool paused = false;
    // Starts focused, so a first Focus(true) sends nothing.
    bool focused = true;
};

ApplicationState& State() {
    return EngineContext::Run<ApplicationState>();
}

}  // namespace

RuntimePlatform Application::Platform() {
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

int Application::TargetFrameRate() {
    return Time::TargetFrameRate();
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Time::SetTargetFrameRate(framesPerSecond);
}

void Application::Quit() {
    State().quitRequested = true;
}

bool Application::QuitRequested() {
    return State().quitRequested;
}

void Application::SendQuit() {
    Engine::SendApplicationQuit();
}

bool Application::IsPaused() {
    return State().paused;
}

void Application::Pause(bool paused) {
    ApplicationState& state = State();
    if (state.paused == paused)
        return;
    // Stored before sending, so that a handler asking IsPaused gets the new value. Pause(true)
    // twice in a row sends one notification.
    state.paused = paused;
    Engine::SendApplicationPause(paused);
}

bool Application::IsFocused() {
    return State().focused;
}

void Application::Focus(bool focused) {
    ApplicationState& state = State();
    if (state.focused == focused)
        return;
    // The same order as in Pause: IsFocused already agrees with what is being sent.
    state.focused = focused;
    Engine::SendApplicationFocus(focused);
}

}  // namespace eng
