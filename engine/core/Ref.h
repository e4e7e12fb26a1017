#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace eng {

// A checked weak reference to an engine object. Absent when never set or when the object has
// been destroyed; using an absent Ref throws NullReferenceError. Comparing two Refs compares
// identity, and every absent Ref equals every other.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _life(object ? object->LifeToken() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : _object(other.Raw()), _life(other.Token()) {}

    bool IsAlive() const { return _life && _life->object != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    // The object, or nullptr when absent. Never throws.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    // The object; throws NullReferenceError when absent.
    T& Deref() const {
        if (!IsAlive())
            throw NullReferenceError();
        return *_object;
    }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    // The same object seen as U, or absent when it is not a U (or is absent).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        _object = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // The pointer as stored, alive or not: for hashing and conversions only.
    T* Raw() const { return _object; }
    const std::shared_ptr<detail::Life>& Token() const { return _life; }

private:
    T* _object = nullptr;
    std::shared_ptr<detail::Life> _life;
};

}  // namespace eng

template <class T>
struct std::hash<eng::Ref<T>> {
    size_t operator()(const eng::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.Raw()); }
};
