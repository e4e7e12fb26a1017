#include "backend/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#include <epoxy/gl.h>

#include "backend/ControllerHaptics.h"
#include "backend/GameWindow.h"
#include "backend/SceneRenderer.h"
#include "backend/Screenshot.h"
#include "backend/SdlAudioMixer.h"
#include "backend/SdlInputSource.h"
#include "backend/UiRenderer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double FIXED_STEP_SECONDS = 1.0 / 60.0;
// A frame longer than this (a breakpoint, a dragged window) is played as this long.
constexpr double LONGEST_FRAME_SECONDS = 0.25;
constexpr Uint32 PAUSED_WAIT_MILLISECONDS = 50;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Draws the frame at its place in the engine's frame: after the camera rigs, before destroys.
class DrawSystem : public eng::EngineSystem {
public:
    eng::SystemOrder Order() const override { return eng::SystemOrder::Draw; }
    // Empty draws nothing: the window is gone.
    void SetDraw(std::function<void()> draw) { _draw = std::move(draw); }
    void OnAfterLateUpdate() override {
        if (_draw)
            _draw();
    }

private:
    std::function<void()> _draw;
};

}  // namespace

bool WindowedGame::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int WindowedGame::Run(const WindowedSettings& settings, const std::function<void()>& startScene) {
    const bool measured = settings.fixedStep || settings.frames > 0;
    GameWindow window(settings.title, settings.sizePoints, !measured);
    SceneRenderer sceneRenderer;
    UiRenderer uiRenderer;
    glm::ivec2 drawable = window.DrawableSize();
    eng::Screen::SetSize(drawable.x, drawable.y);
    eng::Screen::SetSafeAreaInsets(settings.safeAreaInsets);

    SdlInputSource* input = nullptr;  // absent while a script drives the game
    if (settings.makeInput) {
        eng::InputState::SetSource(settings.makeInput());
    } else {
        auto ownedInput = std::make_unique<SdlInputSource>();
        input = ownedInput.get();
        input->SetSizes(window.SizePoints(), drawable);
        eng::InputState::SetSource(std::move(ownedInput));
    }
    eng::Engine::System<eng::AudioSystem>().SetMixer(std::make_unique<SdlAudioMixer>());
    eng::Haptics::SetDevice(std::make_unique<ControllerHaptics>());

    double drawSeconds = 0.0;
    auto draw = [&] {
        const Clock::time_point start = Clock::now();
        sceneRenderer.Draw(drawable);
        uiRenderer.Draw(drawable);
        if (eng::Engine::System<eng::AudioSystem>().Muted())
            uiRenderer.DrawTag(drawable, "Muted");
        drawSeconds = SecondsSince(start);
    };
    eng::Engine::System<DrawSystem>().SetDraw(draw);
    // The engine's systems outlive this window: however the run ends, a screenshot that cannot
    // be written included, leave them nothing that points into it.
    struct Detach {
        ~Detach() {
            eng::InputState::SetSource(nullptr);
            eng::Engine::System<eng::AudioSystem>().SetMixer(nullptr);
            eng::Haptics::SetDevice(nullptr);
            eng::Engine::System<DrawSystem>().SetDraw({});
        }
    } detach;
    startScene();

    bool paused = false;
    int frame = 0;
    Clock::time_point frameStart = Clock::now();
    while (!eng::Application::QuitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                eng::Application::Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    drawable = window.DrawableSize();
                    eng::Screen::SetSize(drawable.x, drawable.y);
                    if (input)
                        input->SetSizes(window.SizePoints(), drawable);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !measured) {
                    paused = true;
                    eng::Application::Focus(false);
                    eng::Application::Pause(true);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
                    paused = false;
                    eng::Application::Focus(true);
                    eng::Application::Pause(false);
                    frameStart = Clock::now();
                }
            } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                       event.key.keysym.scancode == SDL_SCANCODE_F11) {
                window.ToggleFullScreen();
            } else if (input) {
                input->Handle(event);
            }
        }
        if (paused) {
            sceneRenderer.Draw(drawable);
            uiRenderer.Draw(drawable);
            uiRenderer.DrawOverlay(drawable, "Paused", "Come back to the window to play on");
            window.Swap();
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MILLISECONDS);
            continue;
        }

        const double realSeconds = std::min(SecondsSince(frameStart), LONGEST_FRAME_SECONDS);
        const Clock::time_point stepStart = Clock::now();
        FrameTiming timing;
        timing.frameSeconds = SecondsSince(frameStart);
        frameStart = stepStart;
        eng::Engine::Step(settings.fixedStep || frame == 0 ? FIXED_STEP_SECONDS : realSeconds);
        timing.engineSeconds = SecondsSince(stepStart);
        timing.drawSeconds = drawSeconds;
        ++frame;
        const bool last = settings.frames > 0 && frame >= settings.frames;
        if (last && settings.screenshot)
            Screenshot::SavePng(*settings.screenshot, drawable);
        if (settings.finishEachFrame)
            glFinish();
        window.Swap();
        if (frame > 1 && settings.onFrame)
            settings.onFrame(timing);
        if (last)
            eng::Application::Quit();

        const int target = eng::Application::TargetFrameRate();
        if (!measured && target > 0) {
            const double left = 1.0 / target - SecondsSince(frameStart);
            if (left > 0.001)
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    eng::Application::SendQuit();
    return 0;
}

}  // namespace backend
