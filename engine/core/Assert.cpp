#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Straight to stderr: the log may be the very thing whose bookkeeping broke.
void PrintBrokenContract(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, line, message, condition);
}

AssertHandler s_handler = &PrintBrokenContract;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    const AssertHandler previous = s_handler;
    s_handler = handler ? handler : &PrintBrokenContract;
    return previous;
}

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    s_handler(condition, message, file, line);
    std::abort();
}

}  // namespace eng
