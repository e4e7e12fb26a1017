// Bullet's trigonometry is the engine's in every program: the C library's float functions, as
// Bullet calls them, give the engine's bits, where the desktop's library alone would differ from
// the browser's on a few inputs in a hundred.
#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "engine/math/PortableMath.h"

namespace {

TEST(BulletLibmTest, TheCLibrarysFloatTrigonometryIsTheEngines) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-20.0f, 20.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int differing = 0;
    for (int i = 0; i < 100000; ++i) {
        // Through volatile, so the compiler calls the library instead of folding the call.
        volatile float x = angle(random);
        volatile float y = unit(random);
        float sine = 0.0f;
        float cosine = 0.0f;
        sincosf(x, &sine, &cosine);
        differing += sinf(x) != eng::PortableMath::Sin(x) || cosf(x) != eng::PortableMath::Cos(x) ||
                     sine != eng::PortableMath::Sin(x) || cosine != eng::PortableMath::Cos(x) ||
                     asinf(y) != eng::PortableMath::Asin(y) || acosf(y) != eng::PortableMath::Acos(y) ||
                     atan2f(y, x) != eng::PortableMath::Atan2(y, x);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
