#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

template <class Signature>
class Event;

// A multicast callback. Listeners are bound members (equal when object and method are
// equal, so adding the same one twice calls it twice and removing removes one), free
// functions, or lambdas identified by the token Add returns. Invoke calls a snapshot of the
// listeners in the order they were added: adding or removing during a call affects only
// later calls. A listener whose engine object was destroyed is skipped. Exceptions from a
// listener reach the caller of Invoke, as they would from a direct call.
template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Token = uint64_t;
    using Result = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

    template <class C>
    void Add(C* object, R (C::*method)(Args...)) {
        AddMember(object, method);
    }
    template <class C>
    void Add(C* object, R (C::*method)(Args...) const) {
        AddMember(object, method);
    }
    // A free function, identified by its address (exactly this type, so lambdas take the token form).
    template <class F>
    requires std::is_same_v<F, R (*)(Args...)>
    void Add(F function) {
        Listener listener;
        listener.method = Key(function);
        listener.call = function;
        Append(std::move(listener));
    }
    // A lambda or other callable; keep the token to remove it.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> &&(!std::is_same_v<std::decay_t<F>, R (*)(Args...)>)Token
        Add(F&& callable) {
        Listener listener;
        listener.token = ++_nextToken;
        listener.call = std::forward<F>(callable);
        Append(std::move(listener));
        return _nextToken;
    }

    template <class C>
    void Remove(C* object, R (C::*method)(Args...)) {
        RemoveMatching(object, Key(method));
    }
    template <class C>
    void Remove(C* object, R (C::*method)(Args...) const) {
        RemoveMatching(object, Key(method));
    }
    template <class F>
    requires std::is_same_v<F, R (*)(Args...)>
    void Remove(F function) { RemoveMatching(nullptr, Key(function)); }
    void Remove(Token token) {
        Edit([token](std::vector<Listener>& listeners) {
            for (auto it = listeners.begin(); it != listeners.end(); ++it) {
                if (it->token == token) {
                    listeners.erase(it);
                    return;
                }
            }
        });
    }

    bool Contains(const void* object) const {
        if (!_listeners)
            return false;
        for (const Listener& listener : *_listeners) {
            if (listener.object == object)
                return true;
        }
        return false;
    }
    size_t Count() const { return _listeners ? _listeners->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { _listeners.reset(); }

    // Calls every listener; with a result type, yields the last listener's result, or
    // nothing when no listener ran.
    Result Invoke(Args... args) const {
        const std::shared_ptr<const std::vector<Listener>> snapshot = _listeners;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot)
                return;
            for (const Listener& listener : *snapshot) {
                if (listener.IsLive())
                    listener.Call(args...);
            }
        } else {
            std::optional<R> result;
            if (!snapshot)
                return result;
            for (const Listener& listener : *snapshot) {
                if (listener.IsLive())
                    result = listener.Call(args...);
            }
            return result;
        }
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        const void* object = nullptr;
        MethodKey method{};
        Token token = 0;
        std::shared_ptr<detail::Life> life;  // set when the listener is an engine object
        bool tracked = false;
        // A bound member is called through `member` with `object` and `method`: an object and a
        // method pointer would not fit a std::function's own storage, and adding one would allocate.
        R (*member)(const void* object, const MethodKey& method, Args... args) = nullptr;
        std::function<R(Args...)> call;  // the other listeners

        bool IsLive() const { return !tracked || (life && life->object != nullptr); }
        R Call(Args... args) const { return member ? member(object, method, args...) : call(args...); }
    };

    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class C, class M>
    static R CallMember(const void* object, const MethodKey& key, Args... args) {
        M method;
        std::memcpy(&method, key.data(), sizeof(M));
        return (static_cast<C*>(const_cast<void*>(object))->*method)(args...);
    }

    template <class C, class M>
    void AddMember(C* object, M method) {
        Listener listener;
        listener.object = object;
        listener.method = Key(method);
        listener.member = &CallMember<C, M>;
        if constexpr (std::is_base_of_v<Object, C>) {
            if (object) {
                listener.life = object->LifeToken();
                listener.tracked = true;
            }
        }
        Append(std::move(listener));
    }

    void Append(Listener listener) {
        Edit([&listener](std::vector<Listener>& listeners) { listeners.push_back(std::move(listener)); });
    }

    void RemoveMatching(const void* object, const MethodKey& method) {
        Edit([object, &method](std::vector<Listener>& listeners) {
            // The most recently added match goes first, as multicast removal usually does.
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
                if (it->token == 0 && it->object == object && it->method == method) {
                    listeners.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // Copy-on-write while a running Invoke holds the list, so that it keeps walking the list it
    // started with; in place otherwise, where the list keeps its room as listeners come and go.
    template <class F>
    void Edit(F&& edit) {
        if (!_listeners) {
            _listeners = std::make_shared<std::vector<Listener>>();
        } else if (_listeners.use_count() > 1) {
            _listeners = std::make_shared<std::vector<Listener>>(*_listeners);
        }
        edit(*_listeners);
    }

    std::shared_ptr<std::vector<Listener>> _listeners;
    Token _nextToken = 0;
};

}  // namespace eng
