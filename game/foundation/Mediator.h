#pragma once

#include <functional>
#include <typeindex>

#include "engine/core/Errors.h"
#include "game/foundation/SingletonMono.h"

namespace game {

// A message bus that was declared and never written: every operation throws
// NotImplementedError. The game's events are plain eng::Events owned by the classes that raise
// them; no code of the game calls this.
class Mediator : public SingletonMono<Mediator> {
public:
    using Delegate = std::function<void()>;

    template <class T, class... Args>
    void SendEvent(const T& /*sender*/, const Args&... /*args*/) {
        throw eng::NotImplementedError();
    }
    void Subscribe(const Delegate& handler, std::type_index type);
    void Unsubscribe(const Delegate& handler, std::type_index type);

protected:
    void OnAwake() override {}
};

}  // namespace game
