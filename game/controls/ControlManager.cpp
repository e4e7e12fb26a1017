/*
 * Searches the components of its object once, at creation, and keeps the first that also
 * implements the control interface.
 */
#include "game/controls/ControlManager.h"

#include "engine/core/SceneObject.h"

namespace game {

void ControlManager::OnCreate() {
    for (const eng::Ref<eng::Component>& component : GetSceneObject().GetComponents<eng::Component>()) {
        if (dynamic_cast<IControl*>(component.Get())) {
            _control = component;
            return;
        }
    }
}

}  // namespace game
