#include "engine/interaction/detail/PressRoutingSystem.h"

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void PressRoutingSystem::OnPointerPhase() {
    // No physics yet, no collider to press: and no input read or world made on its behalf.
    if (!Engine::FindSystem<PhysicsSystem>())
        return;
    // The UI routes the pointer before the world: a press on a button never reaches what lies behind it.
    if (EventSystem::PressTakenByUi())
        return;
    bool touchBegan = false;
    for (int i = 0; i < InputState::TouchCount(); ++i) {
        const Touch touch = InputState::GetTouch(i);
        if (touch.phase != TouchPhase::Began)
            continue;
        touchBegan = true;
        PressAt(touch.position);
    }
    // The input system mirrors a finger as mouse button 0: that press is the touch's, not a second one.
    if (!touchBegan && InputState::GetMouseButtonDown(0))
        PressAt(InputState::MousePosition());
}

void PressRoutingSystem::PressAt(glm::vec2 pixels) {
    const Ref<Camera> camera = Camera::Main();
    PhysicsWorld* world = PhysicsWorld::FindActive();
    if (!camera || !world)
        return;
    const std::optional<RaycastHit> hit =
        world->Raycast(camera->ScreenPointToRay(pixels), camera->farClip, LayerMask::All());
    if (!hit)
        return;
    std::vector<Ref<Component>> receivers;
    for (const auto& component : hit->collider->GetSceneObject().Components())
        receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        if (receiver)
            Engine::SendPointerDown(*receiver);
    }
}

}  // namespace eng
