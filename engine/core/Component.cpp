/*
 * Forwards the calls of a component that touch more than its own flags: name and node come from
 * the owning scene object, while enabling and routines go to the engine, which keeps the lists
 * they affect.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace eng {

Node& Component::GetNode() const {
    return _owner->GetNode();
}

const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::SetName(std::string name) {
    _owner->SetName(std::move(name));
}

std::string Component::TypeName() const {
    return SimpleTypeName(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    // Written before the refresh, which reads it to decide between OnEnable and OnDisable.
    _enabled = enabled;
    Engine::RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Engine::StopRoutinesOf(*this);
}

}  // namespace eng
