#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/RoutineScheduler.h"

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
    _enabled = enabled;
    detail::ComponentLifecycle::Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return detail::RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    detail::RoutineScheduler::Stop(handle);
}

void Component::StopAllRoutines() {
    detail::RoutineScheduler::StopOwnedBy(*this);
}

}  // namespace eng
