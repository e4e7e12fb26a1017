#include "engine/input/InputState.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/detail/InputSystem.h"

namespace eng {

namespace {

// Queries never make the input system: they may run inside a system's hook, where adding a
// system would change the list being walked.
const InputSystem* CheckedButton(int button) {
    // The range test comes before the lookup, so a bad index throws even while there is no input
    // system.
    if (button < 0 || button >= InputSystem::MOUSE_BUTTON_COUNT) {
        throw IndexOutOfRangeError("Invalid mouse button index " + std::to_string(button));
    }
    return InputSystem::Find();
}

}  // namespace

void InputState::SetSource(std::unique_ptr<IInputSource> source) {
    Engine::System<InputSystem>().SetSource(std::move(source));
}

int InputState::TouchCount() {
    const InputSystem* const input = InputSystem::Find();
    return input ? static_cast<int>(input->Touches().size()) : 0;
}

Touch InputState::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        throw IndexOutOfRangeError("Touch index " + std::to_string(index) + " is out of range");
    }
    // Needs no null check: an index below TouchCount() means the system was found and holds that
    // touch.
    return InputSystem::Find()->Touches()[static_cast<size_t>(index)];
}

bool InputState::GetMouseButtonDown(int button) {
    const InputSystem* const input = CheckedButton(button);
    return input && input->MouseButtonDown(button);
}

bool InputState::GetMouseButton(int button) {
    const InputSystem* const input = CheckedButton(button);
    return input && input->MouseButtonHeld(button);
}

bool InputState::GetMouseButtonUp(int button) {
    const InputSystem* const input = CheckedButton(button);
    return input && input->MouseButtonUp(button);
}

glm::vec2 InputState::MousePosition() {
    const InputSystem* const input = InputSystem::Find();
    return input ? input->MousePosition() : glm::vec2(0.0f);
}

bool InputState::GetKeyDown(Key key) {
    const InputSystem* const input = InputSystem::Find();
    return input && input->KeyDown(key);
}

bool InputState::MultiTouchEnabled() {
    const InputSystem* const input = InputSystem::Find();
    // Without a system the answer is true, the value a new InputSystem starts with.
    return !input || input->MultiTouchEnabled();
}

void InputState::SetMultiTouchEnabled(bool enabled) {
    Engine::System<InputSystem>().SetMultiTouchEnabled(enabled);
}

}  // namespace eng
