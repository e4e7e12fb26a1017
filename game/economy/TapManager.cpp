#include "game/economy/TapManager.h"

#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "game/controls/Input.h"

namespace game {

void TapManager::OnUpdate() {
    // Mouse button 0 goes down for the first finger too.
    if (eng::InputState::GetMouseButtonDown(0) && !Input::TouchOnUI()) {
        OnTap();
        return;
    }
    _timer -= eng::Time::DeltaTime();
    if (_timer < 0.0f)
        factor = 1.0f;
}

void TapManager::OnTap() {
    _timer = BOOST_SECONDS;
    factor = _maxFactor;
}

}  // namespace game
