#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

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

}  // namespace
