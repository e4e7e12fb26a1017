#include "engine/ui/detail/UiPointerSystem.h"

#include "engine/ui/EventSystem.h"

namespace eng {

void UiPointerSystem::OnPointerPhase() {
    if (EventSystem* current = EventSystem::Current())
        current->ProcessPointer();
}

}  // namespace eng
