#include "backend/WindowedGame.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "backend/Gl.h"

#include "backend/BrowserHaptics.h"
#include "backend/BrowserPage.h"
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
#include "engine/storage/AtomicFile.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double FIXED_STEP_SECONDS = 1.0 / 60.0;
// A frame longer than this (a breakpoint, a dragged window) is played as this long.
constexpr double LONGEST_FRAME_SECONDS = 0.25;
#ifndef __EMSCRIPTEN__
constexpr Uint32 PAUSED_WAIT_MILLISECONDS = 50;
#endif

// The clock is steady, so changes to the system time cannot produce a negative or huge frame.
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

// Everything one run in the window uses, on the heap: in the browser the frames go on after
// Run has returned.
class WindowedRun {
public:
    explicit WindowedRun(const WindowedSettings& settings)
        : _settings(settings),
          _measured(settings.fixedStep || settings.frames > 0),
          _window(settings.title, settings.sizePoints, !_measured),
          _drawable(_window.DrawableSize()),
          _ownInsets(settings.safeAreaInsets == eng::ScreenInsets{}) {
        eng::Screen::SetSize(_drawable.x, _drawable.y);
        // A browser reports its own safe area (a phone's notch and bars), unless one is given.
        eng::Screen::SetSafeAreaInsets(_ownInsets ? BrowserPage::SafeAreaInsets() : settings.safeAreaInsets);
        if (settings.makeInput) {
            eng::InputState::SetSource(settings.makeInput());
        } else {
            auto ownedInput = std::make_unique<SdlInputSource>();
            _input = ownedInput.get();
            _input->SetSizes(_window.SizePoints(), _drawable);
            eng::InputState::SetSource(std::move(ownedInput));
        }
        eng::Engine::System<eng::AudioSystem>().SetMixer(std::make_unique<SdlAudioMixer>());
#ifdef __EMSCRIPTEN__
        eng::Haptics::SetDevice(std::make_unique<BrowserHaptics>());
        // The browser keeps the data folder in memory: every store write is copied to IndexedDB.
        _persisting = eng::AtomicFile::Written().Add([] { BrowserPage::PersistSaves(); });
#else
        eng::Haptics::SetDevice(std::make_unique<ControllerHaptics>());
#endif
        eng::Engine::System<DrawSystem>().SetDraw([this] { Draw(); });
        _frameStart = Clock::now();
    }

    // One frame: the events, then a step and its drawing, or the paused overlay.
    void PlayFrame() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
        if (_paused) {
            _sceneRenderer.Draw(_drawable);
            _uiRenderer.Draw(_drawable);
            _uiRenderer.DrawOverlay(_drawable, "Paused", "Come back to the window to play on");
            _window.Swap();
#ifndef __EMSCRIPTEN__
            SDL_WaitEventTimeout(nullptr, PAUSED_WAIT_MILLISECONDS);
#endif
            return;
        }

        const double realSeconds = std::min(SecondsSince(_frameStart), LONGEST_FRAME_SECONDS);
        const Clock::time_point stepStart = Clock::now();
        FrameTiming timing;
        timing.frameSeconds = SecondsSince(_frameStart);
        _frameStart = stepStart;
        eng::Engine::Step(_settings.fixedStep || _frame == 0 ? FIXED_STEP_SECONDS : realSeconds);
        timing.engineSeconds = SecondsSince(stepStart);
        timing.drawSeconds = _drawSeconds;
        ++_frame;
        const bool last = _settings.frames > 0 && _frame >= _settings.frames;
        if (last && _settings.screenshot)
            Screenshot::SavePng(*_settings.screenshot, _drawable);
        if (_settings.finishEachFrame)
            glFinish();
        _window.Swap();
        if (_frame == 1)
            BrowserPage::FirstFrameDrawn();
        if (_frame > 1 && _settings.onFrame)
            _settings.onFrame(timing);
        if (last)
            eng::Application::Quit();
#ifndef __EMSCRIPTEN__
        // The browser calls frames at the display's rate; a desktop window waits for its turn.
        const int target = eng::Application::TargetFrameRate();
        if (!_measured && target > 0) {
            const double left = 1.0 / target - SecondsSince(_frameStart);
            if (left > 0.001)
                SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
#endif
    }

    // The engine's systems outlive this window: however the run ends, a screenshot that cannot
    // be written included, leave them nothing that points into it.
    ~WindowedRun() {
        eng::InputState::SetSource(nullptr);
        eng::Engine::System<eng::AudioSystem>().SetMixer(nullptr);
        eng::Haptics::SetDevice(nullptr);
        eng::Engine::System<DrawSystem>().SetDraw({});
#ifdef __EMSCRIPTEN__
        eng::AtomicFile::Written().Remove(_persisting);
#endif
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // After the last frame.
    void Finish() {
        eng::Application::SendQuit();
        if (_settings.onQuit)
            _settings.onQuit();
    }

private:
    void Draw() {
        const Clock::time_point start = Clock::now();
        _sceneRenderer.Draw(_drawable);
        _uiRenderer.Draw(_drawable);
        if (eng::Engine::System<eng::AudioSystem>().Muted())
            _uiRenderer.DrawTag(_drawable, "Muted");
        _drawSeconds = SecondsSince(start);
    }

    void Pause(bool pausing) {
        if (_measured || _paused == pausing)
            return;
        _paused = pausing;
        eng::Application::Focus(!pausing);
        eng::Application::Pause(pausing);
        _frameStart = Clock::now();
    }

    void Handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT) {
            eng::Application::Quit();
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                _drawable = _window.DrawableSize();
                eng::Screen::SetSize(_drawable.x, _drawable.y);
                if (_ownInsets)
                    eng::Screen::SetSafeAreaInsets(BrowserPage::SafeAreaInsets());
                if (_input)
                    _input->SetSizes(_window.SizePoints(), _drawable);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                // A desktop window left, or a browser tab put in the background.
                Pause(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN) {
                Pause(false);
            }
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   event.key.keysym.scancode == SDL_SCANCODE_F11) {
            _window.ToggleFullScreen();
        } else if (_input) {
            _input->Handle(event);
        }
    }

    const WindowedSettings _settings;
    const bool _measured;
    GameWindow _window;
    SceneRenderer _sceneRenderer;
    UiRenderer _uiRenderer;
    glm::ivec2 _drawable;
    const bool _ownInsets;
    SdlInputSource* _input = nullptr;  // absent while a script drives the game
    double _drawSeconds = 0.0;
    bool _paused = false;
    int _frame = 0;
    Clock::time_point _frameStart;
#ifdef __EMSCRIPTEN__
    eng::Event<void()>::Token _persisting = 0;
#endif
};

#ifdef __EMSCRIPTEN__
std::unique_ptr<WindowedRun> s_browserRun;  // the run the browser's loop plays
#endif

}  // namespace

// SDL counts subsystem starts, so this paired start and stop does not shut down video that is
// already in use.
bool WindowedGame::DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

int WindowedGame::Run(const WindowedSettings& settings, const std::function<void()>& startScene) {
    auto run = std::make_unique<WindowedRun>(settings);
    startScene();
#ifdef __EMSCRIPTEN__
    // The browser calls a frame each time it draws; this returns at once and the run lives on.
    s_browserRun = std::move(run);
    emscripten_set_main_loop(
        [] {
            s_browserRun->PlayFrame();
            if (eng::Application::QuitRequested()) {
                emscripten_cancel_main_loop();
                s_browserRun->Finish();
                s_browserRun.reset();
            }
        },
        0, 0);
#else
    while (!eng::Application::QuitRequested())
        run->PlayFrame();
    run->Finish();
#endif
    return 0;
}

}  // namespace backend
