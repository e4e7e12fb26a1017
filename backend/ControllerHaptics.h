#pragma once

#include "engine/platform/IHapticsDevice.h"

typedef struct _SDL_GameController SDL_GameController;

namespace backend {

// Haptic feedback as rumble on the first game controller that can rumble; does nothing while
// there is none. Controllers plugged in later are picked up on the next request.
class ControllerHaptics : public eng::IHapticsDevice {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    void Play(eng::HapticKind kind) override;

private:
    void OpenFirst();

    bool _subsystem = false;
    SDL_GameController* _controller = nullptr;
};

}  // namespace backend
