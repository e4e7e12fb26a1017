#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/detail/EngineContext.h"

namespace eng {

template <class Signature>
class RunEvent;

// An Event declared at class or namespace scope ("a brick was collected", for the whole game)
// whose listeners belong to the run: they are kept in the engine context and go with
// Engine::Reset, like every other piece of the run. Same interface as Event.
template <class R, class... Args>
class RunEvent<R(Args...)> {
public:
    using Listeners = Event<R(Args...)>;

    template <class... A>
    decltype(auto) Add(A&&... listener) {
        return Get().Add(std::forward<A>(listener)...);
    }
    template <class... A>
    void Remove(A&&... listener) {
        Get().Remove(std::forward<A>(listener)...);
    }
    bool Contains(const void* object) const { return Get().Contains(object); }
    size_t Count() const { return Get().Count(); }
    bool Empty() const { return Get().Empty(); }
    void Clear() { Get().Clear(); }
    typename Listeners::Result Invoke(Args... args) const { return Get().Invoke(args...); }

private:
    // The listeners of every event of this signature, for the current run.
    struct Table {
        std::vector<std::pair<const RunEvent*, std::unique_ptr<Listeners>>> events;
        ~Table() {
            for (auto& entry : events)
                entry.first->_listeners = nullptr;
        }
    };

    Listeners& Get() const {
        if (!_listeners) {
            auto& entry =
                EngineContext::Run<Table>().events.emplace_back(this, std::make_unique<Listeners>());
            _listeners = entry.second.get();
        }
        return *_listeners;
    }

    mutable Listeners* _listeners = nullptr;  // absent until first used in this run
};

}  // namespace eng
