#include "engine/core/Assert.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/SlotList.h"

namespace {

struct LateBase {
    virtual ~LateBase() = default;
};
struct EarlyDerived : LateBase {};
struct LateInterface {
    virtual ~LateInterface() = default;
};
struct EarlyImplementer : LateInterface {};

void RegisterDerivedThenBase() {
    eng::TypeRegistry registry;
    registry.AddClass<EarlyDerived, LateBase>("Tests", "test");
    registry.AddClass<LateBase>("Tests", "test");
}

void RegisterImplementerAlone() {
    eng::TypeRegistry registry;
    registry.AddClass<EarlyImplementer, void, LateInterface>("Tests", "test");
}

// Lookups by base or interface would silently miss such a class, so the registration order is
// an invariant: checked in debug builds, free in release ones.
TEST(EngineAssertDeathTest, RegistryRefusesAClassRegisteredBeforeItsBaseOrInterface) {
    EXPECT_DEBUG_DEATH(RegisterDerivedThenBase(), "registered before its base");
    EXPECT_DEBUG_DEATH(RegisterImplementerAlone(), "interface is registered before");
}

struct BrokenContract : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowBrokenContract(const char* /*condition*/, const char* message, const char* /*file*/,
                                      int /*line*/) {
    throw BrokenContract(message);
}

// Installs a handler for one test and puts the one before back.
class HandlerScope {
public:
    explicit HandlerScope(eng::AssertHandler handler) : _previous(eng::SetAssertHandler(handler)) {}
    ~HandlerScope() { eng::SetAssertHandler(_previous); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    eng::AssertHandler _previous;
};

struct Listed {
    int slot = -1;
};
using Listing = eng::SlotList<Listed, &Listed::slot>;

// A handler that throws turns each broken contract into an exception carrying its message, and
// nothing after the check runs.
TEST(EngineAssertTest, AThrowingHandlerCatchesEachBrokenContract) {
#ifdef NDEBUG
    GTEST_SKIP() << "contracts are checked in debug builds only";
#endif
    const HandlerScope scope(&ThrowBrokenContract);
    struct Case {
        const char* contract;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"an item is listed once",
         [] {
             Listed item;
             Listing list;
             list.Add(item);
             list.Add(item);
         }},
        {"an item leaves the list it is in",
         [] {
             Listed mine;
             Listed theirs;
             Listing list;
             Listing other;
             list.Add(mine);
             other.Add(theirs);
             other.Remove(mine);
         }},
        {"a manifold closed twice",
         [] {
             eng::ContactTracker tracker;
             const int handle = tracker.OpenManifold(&tracker);
             tracker.CloseManifold(handle);
             tracker.CloseManifold(handle);
         }},
        {"a manifold handle was opened", [] { static_cast<void>(eng::ContactTracker().Manifold(3)); }},
        {"one manifold is read at a time",
         [] {
             eng::ContactTracker tracker;
             const int handle = tracker.OpenManifold(&tracker);
             tracker.BeginManifold(handle);
             tracker.BeginManifold(handle);
         }},
        {"EndManifold ends a BeginManifold", [] { eng::ContactTracker().EndManifold(); }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.contract);
        try {
            row.breakIt();
            ADD_FAILURE() << "the broken contract went unnoticed";
        } catch (const BrokenContract& error) {
            EXPECT_STREQ(error.what(), row.contract);
        }
    }
}

void ReturnFromHandler(const char* /*condition*/, const char* message, const char* /*file*/, int /*line*/) {
    std::fprintf(stderr, "handled: %s\n", message);
}

// A handler that returns has had its say; the run still stops there.
TEST(EngineAssertDeathTest, TheRunAbortsAfterAHandlerThatReturns) {
    EXPECT_DEBUG_DEATH(
        {
            const HandlerScope scope(&ReturnFromHandler);
            Listed item;
            Listing list;
            list.Add(item);
            list.Add(item);
        },
        "handled: an item is listed once");
}

}  // namespace
