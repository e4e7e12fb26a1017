// Bullet's trigonometry, the same on every build. Bullet calls the C library's float functions
// (its joints and spins: sinf, cosf and the sincosf a compiler makes of the pair, acosf, asinf,
// atan2f), and the desktop's glibc and the browser's musl differ in their last bit on a few inputs
// in a hundred; since knocked-out ragdolls land among the bricks, that is enough for the same seed
// to play another match in the browser. These definitions stand in for the C library's in the
// whole program, Bullet's shared library included, so both builds compute them with the engine's
// own functions. The engine's link asks for them (CMakeLists.txt), as nothing of ours calls them
// by name.
#include <cmath>

#include "engine/math/PortableMath.h"

// glibc declares its maths functions noexcept, musl does not; a definition says as its library does.
#ifndef __THROW
#define __THROW
#endif

extern "C" {

float sinf(float x) __THROW {
    return eng::PortableMath::Sin(x);
}

float cosf(float x) __THROW {
    return eng::PortableMath::Cos(x);
}

void sincosf(float x, float* sine, float* cosine) __THROW {
    *sine = eng::PortableMath::Sin(x);
    *cosine = eng::PortableMath::Cos(x);
}

float asinf(float x) __THROW {
    return eng::PortableMath::Asin(x);
}

float acosf(float x) __THROW {
    return eng::PortableMath::Acos(x);
}

float atan2f(float y, float x) __THROW {
    return eng::PortableMath::Atan2(y, x);
}
}
