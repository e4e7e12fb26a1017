/*
 * Turns each haptic request into a rumble of fixed strength and length. Play looks up a usable
 * controller every time, so the open handle is kept while it stays attached and replaced after it
 * is unplugged.
 */
#include "backend/ControllerHaptics.h"

#include <SDL.h>

namespace backend {
namespace {

struct Rumble {
    Uint16 low;   // the heavy motor
    Uint16 high;  // the light motor
    Uint32 milliseconds;
};

Rumble RumbleFor(eng::HapticKind kind) {
    switch (kind) {
        case eng::HapticKind::Light:
            return {0x1800, 0x5000, 40};
        case eng::HapticKind::Success:
            return {0x5000, 0x9000, 160};
        case eng::HapticKind::Rigid:
            return {0xC000, 0x6000, 90};
    }
    return {0, 0, 0};
}

}  // namespace

// Remembers whether SDL started the subsystem, so Play does nothing after a failure and the
// destructor only shuts down what was started.
ControllerHaptics::ControllerHaptics() : _subsystem(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

ControllerHaptics::~ControllerHaptics() {
    if (_controller)
        SDL_GameControllerClose(_controller);
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerHaptics::OpenFirst() {
    if (_controller && SDL_GameControllerGetAttached(_controller))
        return;
    // The old controller has been unplugged; its handle still has to be closed before another is
    // opened.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (SDL_IsGameController(i))
            _controller = SDL_GameControllerOpen(i);
    }
}

void ControllerHaptics::Play(eng::HapticKind kind) {
    if (!_subsystem)
        return;
    OpenFirst();
    if (!_controller)
        return;
    const Rumble rumble = RumbleFor(kind);
    SDL_GameControllerRumble(_controller, rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace backend
