#include "engine/math/PortableMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace eng {

namespace {

// pi/2 in three parts of which the first two have 33 significant bits, so that k times either is
// exact for |k| < 2^20 (Cody and Waite's reduction).
constexpr double PIO2_1 = 0x1.921fb54400000p+0;
constexpr double PIO2_2 = 0x1.0b4611a600000p-34;
constexpr double PIO2_3 = 0x1.3198a2e037073p-69;
constexpr double TWO_OVER_PI = 0x1.45f306dc9c883p-1;
// pi, pi/2 and pi/4 as a double and the double that is left over.
constexpr double PI_HI = 0x1.921fb54442d18p+1;
constexpr double PI_LO = 0x1.1a62633145c07p-53;
constexpr double PIO2_HI = 0x1.921fb54442d18p+0;
constexpr double PIO2_LO = 0x1.1a62633145c07p-54;
constexpr double PIO4_HI = 0x1.921fb54442d18p-1;
constexpr double PIO4_LO = 0x1.1a62633145c07p-55;
constexpr double LN2 = 0x1.62e42fefa39efp-1;
constexpr double TWO_OVER_LN2 = 0x1.71547652b82fep+1;

// Taylor coefficients of the odd (first = 1) or even (first = 0) powers: (-1)^k / (2k + first)!.
// Thirteen terms leave a remainder below 1e-30 on [-pi/4, pi/4].
constexpr std::array<double, 13> SeriesOfFactorials(int first) {
    std::array<double, 13> c{};
    double term = 1.0;
    for (int n = 2; n <= first; ++n)
        term /= n;
    for (std::size_t k = 0; k < c.size(); ++k) {
        c[k] = (k % 2 == 0) ? term : -term;
        const int n = 2 * static_cast<int>(k) + first;
        term /= static_cast<double>((n + 1) * (n + 2));
    }
    return c;
}
constexpr std::array<double, 13> SIN_SERIES = SeriesOfFactorials(1);
constexpr std::array<double, 13> COS_SERIES = SeriesOfFactorials(0);

// sum c[k] w^k for k >= from, by Horner's rule.
template <std::size_t N>
double Horner(const std::array<double, N>& c, double w, std::size_t from) {
    double sum = c[N - 1];
    for (std::size_t k = N - 1; k-- > from;)
        sum = sum * w + c[k];
    return sum;
}

// Kernels on |r| <= pi/4 (a hair more after reduction).
double SinKernel(double r) {
    const double w = r * r;
    return r + r * w * Horner(SIN_SERIES, w, 1);
}

double CosKernel(double r) {
    const double w = r * r;
    // 1 - w/2 first: w/2 is exact, and the rest is small beside it.
    return (1.0 - 0.5 * w) + w * w * Horner(COS_SERIES, w, 2);
}

// x = k pi/2 + r, |r| <= pi/4 (nearly); returns k mod 4.
int Reduce(double x, double& r) {
    const double k = std::nearbyint(x * TWO_OVER_PI);
    r = ((x - k * PIO2_1) - k * PIO2_2) - k * PIO2_3;
    return static_cast<int>(static_cast<long long>(std::fmod(k, 4.0)) & 3);
}

// atan on |t| <= tan(pi/8): t - t^3/3 + t^5/5 ..., whose terms shrink by t^2 < 0.172; 23 terms
// leave less than 1e-18.
double AtanSeries(double t) {
    static constexpr std::array<double, 23> TERMS = [] {
        std::array<double, 23> out{};
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = (k % 2 == 0 ? 1.0 : -1.0) / static_cast<double>(2 * k + 1);
        return out;
    }();
    const double w = t * t;
    return t + t * w * Horner(TERMS, w, 1);
}

// atan of 0 <= a <= 1.
double AtanUnit(double a) {
    constexpr double TAN_PI_OVER_8 = 0x1.a827999fcef32p-2;
    if (a <= TAN_PI_OVER_8)
        return AtanSeries(a);
    // atan a = pi/4 + atan((a - 1) / (a + 1)), and that quotient lies within tan(pi/8) of 0.
    return PIO4_HI + (AtanSeries((a - 1.0) / (a + 1.0)) + PIO4_LO);
}

}  // namespace

double PortableMath::Sin(double radians) {
    if (!std::isfinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    double r;
    switch (Reduce(radians, r)) {
        case 0:
            return SinKernel(r);
        case 1:
            return CosKernel(r);
        case 2:
            return -SinKernel(r);
        default:
            return -CosKernel(r);
    }
}

double PortableMath::Cos(double radians) {
    if (!std::isfinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    double r;
    switch (Reduce(radians, r)) {
        case 0:
            return CosKernel(r);
        case 1:
            return -SinKernel(r);
        case 2:
            return -CosKernel(r);
        default:
            return SinKernel(r);
    }
}

double PortableMath::Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y))
        return std::numeric_limits<double>::quiet_NaN();
    const double ay = std::abs(y);
    const double ax = std::abs(x);
    double angle;  // in [0, pi/2], of the first quadrant's mirror image
    if (ay == 0.0) {
        angle = 0.0;
    } else if (ax == 0.0 || std::isinf(ay)) {
        angle = std::isinf(ax) ? PIO4_HI : PIO2_HI;
    } else if (std::isinf(ax)) {
        angle = 0.0;
    } else if (ay <= ax) {
        angle = AtanUnit(ay / ax);
    } else {
        angle = PIO2_HI - (AtanUnit(ax / ay) - PIO2_LO);
    }
    if (std::signbit(x))
        angle = (std::isinf(ax) && std::isinf(ay)) ? 3.0 * PIO4_HI : PI_HI - (angle - PI_LO);
    return std::copysign(angle, y);
}

float PortableMath::Sin(float radians) {
    return static_cast<float>(Sin(static_cast<double>(radians)));
}

float PortableMath::Cos(float radians) {
    return static_cast<float>(Cos(static_cast<double>(radians)));
}

float PortableMath::Tan(float radians) {
    const double r = radians;
    return static_cast<float>(Sin(r) / Cos(r));
}

float PortableMath::Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}

float PortableMath::Asin(float value) {
    const double v = value;
    if (!(std::abs(v) <= 1.0))
        return std::numeric_limits<float>::quiet_NaN();
    // (1 - v)(1 + v) rather than 1 - v^2: both factors are exact in double for a float v.
    return static_cast<float>(Atan2(v, std::sqrt((1.0 - v) * (1.0 + v))));
}

float PortableMath::Acos(float value) {
    const double v = value;
    if (!(std::abs(v) <= 1.0))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(Atan2(std::sqrt((1.0 - v) * (1.0 + v)), v));
}

float PortableMath::Exp2(float x) {
    if (std::isnan(x))
        return x;
    if (x > 128.0f)
        return std::numeric_limits<float>::infinity();
    if (x < -150.0f)
        return 0.0f;
    // 2^x = 2^k e^(f ln 2) with |f| <= 1/2, so the exponential's argument is below 0.35 and
    // eighteen Taylor terms leave less than 1e-19.
    const double k = std::nearbyint(static_cast<double>(x));
    const double z = (static_cast<double>(x) - k) * LN2;
    double sum = 1.0;
    for (int n = 18; n >= 1; --n)
        sum = 1.0 + sum * z / n;
    return static_cast<float>(std::ldexp(sum, static_cast<int>(k)));
}

float PortableMath::Log2(float value) {
    if (std::isnan(value) || value < 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    if (value == 0.0f)
        return -std::numeric_limits<float>::infinity();
    if (std::isinf(value))
        return value;
    // value = m 2^e with m in [sqrt(1/2), sqrt(2)); log2 m = (2 / ln 2) atanh s with
    // s = (m - 1) / (m + 1), |s| < 0.172, whose series s + s^3/3 + ... shrinks by s^2 < 0.03.
    int e;
    double m = std::frexp(static_cast<double>(value), &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double w = s * s;
    double sum = 0.0;
    for (int n = 25; n >= 3; n -= 2)
        sum = (sum + 1.0 / n) * w;
    return static_cast<float>(static_cast<double>(e) + TWO_OVER_LN2 * (s + s * sum));
}

}  // namespace eng
