#pragma once

#include <typeindex>

#include "game/foundation/Mediator.h"

namespace game {

// Shortcuts onto the Mediator, which is not implemented: Send and Subscribe throw
// NotImplementedError (Subscribe after creating a "Mediator" object if the scene has none);
// Unsubscribe returns quietly in a scene without a Mediator.
class EventHelper {
public:
    EventHelper() = delete;

    template <class T, class... Args>
    static void Send(const T& sender, const Args&... args) {
        Mediator::Instance().SendEvent(sender, args...);
    }
    static void Subscribe(std::type_index type, const Mediator::Delegate& handler) {
        Mediator::Instance().Subscribe(handler, type);
    }
    static void Unsubscribe(std::type_index type, const Mediator::Delegate& handler) {
        if (Mediator::IsNull())
            return;
        Mediator::Instance().Unsubscribe(handler, type);
    }
};

}  // namespace game
