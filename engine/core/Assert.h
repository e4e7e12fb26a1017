#pragma once

#include <cstdio>
#include <cstdlib>

// ENG_ASSERT(condition, message): an invariant of the engine's own bookkeeping (an element that
// must be in a list, a base registered before the classes that derive from it). Checked in the
// debug and asan presets, where a broken one prints where and why, then aborts; in release
// builds (NDEBUG) neither the condition nor the message is evaluated.
#ifdef NDEBUG
#define ENG_ASSERT(condition, message) static_cast<void>(0)
#else
#define ENG_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::eng::AssertFailed(#condition, (message), __FILE__, __LINE__))
#endif

namespace eng {

// Straight to stderr: the log may be the very thing whose bookkeeping broke.
[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, message, condition);
    std::abort();
}

}  // namespace eng
