#pragma once

// ENG_ASSERT(condition, message): a contract that the engine's comments state (an index inside its
// list, an element listed once, a life state a step begins from, a physics handle in use). Checked
// in the debug and asan presets, where a broken one calls the assert handler: by default it prints
// where and why, then aborts. In release builds (NDEBUG) neither the condition nor the message is
// evaluated.
#ifdef NDEBUG
#define ENG_ASSERT(condition, message) static_cast<void>(0)
#else
#define ENG_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::eng::AssertFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace eng {

// Called with the condition's text, the message and where, when a contract breaks. A handler may
// throw, which is how a test catches a broken contract; after one that returns, the run aborts.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Makes `handler` the one a broken contract calls (null: the default) and returns the one before.
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace eng
