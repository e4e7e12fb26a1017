#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
// The web build's standard library still keeps its coroutines under experimental; the compiler
// finds them there.
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/detail/RoutineFrames.h"

namespace eng {

// A timed routine: a C++20 coroutine started by a component with StartRoutine. Its first
// step runs at once; each co_await below suspends it until the engine's routine phase of a
// later frame. Example:
//     Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5f}; } }
class Routine {
public:
    enum class WaitKind { None, NextFrame, ScaledSeconds, UnscaledSeconds, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;  // how long, in the kind's clock
        std::function<bool()> until;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Give(frame, size);
        }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine over to the scheduler.
    coro::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(coro::coroutine_handle<promise_type> handle) : _handle(handle) {}
    void Destroy() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    coro::coroutine_handle<promise_type> _handle;
};

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
template <class Setup>
struct RoutineAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> handle) { setup(handle.promise()); }
    void await_resume() const noexcept {}
};
// Spelled out because not every compiler deduces an aggregate's arguments from its fields yet.
template <class Setup>
RoutineAwaiter(Setup) -> RoutineAwaiter<Setup>;
}  // namespace detail

// Resumes in the next frame's routine phase.
struct NextFrame {
    auto operator co_await() const {
        return detail::RoutineAwaiter{
            [](Routine::promise_type& p) { p.waitKind = Routine::WaitKind::NextFrame; }};
    }
};

// Resumes once `seconds` of scaled time have passed (never while the time scale is 0).
struct WaitSeconds {
    float seconds;
    auto operator co_await() const {
        return detail::RoutineAwaiter{[s = seconds](Routine::promise_type& p) {
            p.waitKind = Routine::WaitKind::ScaledSeconds;
            p.waitSeconds = s;
        }};
    }
};

// Resumes once `seconds` of unscaled time have passed.
struct WaitSecondsUnscaled {
    float seconds;
    auto operator co_await() const {
        return detail::RoutineAwaiter{[s = seconds](Routine::promise_type& p) {
            p.waitKind = Routine::WaitKind::UnscaledSeconds;
            p.waitSeconds = s;
        }};
    }
};

// Resumes in the first routine phase in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() const {
        return detail::RoutineAwaiter{[c = condition](Routine::promise_type& p) {
            p.waitKind = Routine::WaitKind::Until;
            p.until = c;
        }};
    }
};

}  // namespace eng
