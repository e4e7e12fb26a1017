#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/Destruction.h"

namespace eng {
namespace {
// Incremented before use, so the first object gets id 1 and the value is also the count made.
uint64_t s_nextInstanceId = 0;
}

Object::Object()
    : _instanceId(++s_nextInstanceId), _life(std::make_shared<detail::Life>(detail::Life{this})) {}

uint64_t Object::MadeCount() {
    return s_nextInstanceId;
}

Object::~Object() {
    _life->object = nullptr;
}

void Object::Destroy(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        if (sceneObject->_pendingDestroy)
            return;
        sceneObject->_pendingDestroy = true;
        detail::Destruction::QueueDestroy(object);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (component->_pendingDestroy)
            return;
        component->_pendingDestroy = true;
        detail::Destruction::QueueDestroy(object);
    }
}

void Object::DestroyImmediate(Object& object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        detail::Destruction::DestroyObjectNow(*sceneObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        detail::Destruction::DestroyComponentNow(*component);
    }
}

}  // namespace eng
