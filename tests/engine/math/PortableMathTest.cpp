#include "engine/math/PortableMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "AssetsDir.h"

namespace {

using eng::PortableMath;

// Distance in units in the last place, across zero too.
int64_t UlpsApart(double a, double b) {
    const auto ordered = [](double v) {
        const int64_t bits = std::bit_cast<int64_t>(v);
        return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
    };
    return std::abs(ordered(a) - ordered(b));
}

int64_t UlpsApart(float a, float b) {
    const auto ordered = [](float v) {
        const int32_t bits = std::bit_cast<int32_t>(v);
        return static_cast<int64_t>(bits < 0 ? std::numeric_limits<int32_t>::min() - bits : bits);
    };
    return std::abs(ordered(a) - ordered(b));
}

// Over many inputs each function stays within `maxUlps` of the platform's maths library; the float
// ones, computed in double and rounded once, are the correctly rounded result on nearly all
// inputs (which the library's are not always: its atan2f is an ulp off on one input in six).
struct Case {
    const char* name;
    std::function<double(double, double)> ours;
    std::function<double(double, double)> library;
    std::function<long double(long double, long double)> exact;  // nullptr for the double ones
    double low, high;
    int64_t maxUlps;
};

TEST(PortableMathTest, AgreesWithTheMathsLibraryWithinAnUlpOrTwo) {
    const auto f = [](auto fn) {
        return [fn](double a, double b) { return double(fn(float(a), float(b))); };
    };
    const Case cases[] = {
        {"sinf", f([](float a, float) { return PortableMath::Sin(a); }),
         f([](float a, float) { return std::sin(a); }), [](long double a, long double) { return sinl(a); },
         -1000, 1000, 1},
        {"cosf", f([](float a, float) { return PortableMath::Cos(a); }),
         f([](float a, float) { return std::cos(a); }), [](long double a, long double) { return cosl(a); },
         -1000, 1000, 1},
        {"tanf", f([](float a, float) { return PortableMath::Tan(a); }),
         f([](float a, float) { return std::tan(a); }), [](long double a, long double) { return tanl(a); },
         -1.5, 1.5, 1},
        {"asinf", f([](float a, float) { return PortableMath::Asin(a); }),
         f([](float a, float) { return std::asin(a); }), [](long double a, long double) { return asinl(a); },
         -1, 1, 1},
        {"acosf", f([](float a, float) { return PortableMath::Acos(a); }),
         f([](float a, float) { return std::acos(a); }), [](long double a, long double) { return acosl(a); },
         -1, 1, 1},
        {"atan2f", f([](float a, float b) { return PortableMath::Atan2(a, b); }),
         f([](float a, float b) { return std::atan2(a, b); }),
         [](long double a, long double b) { return atan2l(a, b); }, -50, 50, 1},
        {"exp2f", f([](float a, float) { return PortableMath::Exp2(a); }),
         f([](float a, float) { return std::exp2(a); }), [](long double a, long double) { return exp2l(a); },
         -126, 127, 1},
        {"log2f", f([](float a, float) { return PortableMath::Log2(a); }),
         f([](float a, float) { return std::log2(a); }), [](long double a, long double) { return log2l(a); },
         1e-30, 1e30, 1},
        {"sin", [](double a, double) { return PortableMath::Sin(a); },
         [](double a, double) { return std::sin(a); }, nullptr, -1000, 1000, 3},
        {"cos", [](double a, double) { return PortableMath::Cos(a); },
         [](double a, double) { return std::cos(a); }, nullptr, -1000, 1000, 3},
        {"atan2", [](double a, double b) { return PortableMath::Atan2(a, b); },
         [](double a, double b) { return std::atan2(a, b); }, nullptr, -50, 50, 3},
    };
    std::mt19937_64 random(7);
    for (const Case& c : cases) {
        // Uniform over the range, and spread over magnitudes near zero where relative error shows.
        std::uniform_real_distribution<double> uniform(c.low, c.high);
        std::uniform_real_distribution<double> magnitude(-30, 0);
        int misrounded = 0;
        const int count = 200'000;
        for (int i = 0; i < count; ++i) {
            double a = uniform(random);
            double b = uniform(random);
            if (i % 4 == 0 && c.low < 0) {
                a = std::copysign(std::pow(10.0, magnitude(random)), a);
                b = std::copysign(std::pow(10.0, magnitude(random)), b);
            }
            if (c.exact) {
                a = float(a);
                b = float(b);
            }
            const double ours = c.ours(a, b);
            const double library = c.library(a, b);
            const int64_t apart = c.exact ? UlpsApart(float(ours), float(library)) : UlpsApart(ours, library);
            if (apart > c.maxUlps) {
                ADD_FAILURE() << c.name << "(" << std::hexfloat << a << ", " << b << ") = " << ours
                              << ", library " << library;
                break;
            }
            if (c.exact)
                misrounded += float(ours) != static_cast<float>(c.exact(a, b)) ? 1 : 0;
        }
        EXPECT_LT(misrounded, count / 10'000) << c.name << " is not correctly rounded often enough";
    }
}

TEST(PortableMathTest, EdgesGiveTheLibrarysValues) {
    constexpr double INF = std::numeric_limits<double>::infinity();
    const double points[][2] = {{0.0, 0.0},   {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0}, {1.0, 0.0},
                                {-1.0, -0.0}, {INF, INF},  {INF, -INF}, {-INF, -INF}, {1.0, -INF},
                                {-1.0, INF},  {INF, 1.0},  {3.0, -3.0}};
    for (const auto& [y, x] : points) {
        const double ours = PortableMath::Atan2(y, x);
        EXPECT_LE(UlpsApart(ours, std::atan2(y, x)), 1) << y << ", " << x;
        EXPECT_EQ(std::signbit(ours), std::signbit(std::atan2(y, x))) << y << ", " << x;
    }
    for (const double v : {0.0, -0.0, 1.0, -1.0})
        EXPECT_EQ(PortableMath::Sin(v), std::sin(v)) << v;
    EXPECT_TRUE(std::isnan(PortableMath::Sin(INF)));
    EXPECT_TRUE(std::isnan(PortableMath::Cos(-INF)));
    EXPECT_TRUE(std::isnan(PortableMath::Acos(1.5f)));
    EXPECT_TRUE(std::isnan(PortableMath::Asin(-1.0001f)));
    EXPECT_EQ(PortableMath::Acos(1.0f), 0.0f);
    EXPECT_EQ(PortableMath::Exp2(3.0f), 8.0f);
    EXPECT_EQ(PortableMath::Log2(1024.0f), 10.0f);
    EXPECT_EQ(PortableMath::Log2(0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PortableMath::Log2(-1.0f)));
}

// The engine and the game call the maths library's transcendental functions nowhere else: one
// such call on a match's course is enough for a phone to play a different match.
TEST(PortableMathTest, EngineAndGameUseNoOtherTranscendentals) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(STAIRCLASH_ASSETS_DIR).parent_path();
    const std::string names[] = {"sin",  "cos",  "tan",       "asin",  "acos",       "atan", "atan2",
                                 "exp",  "exp2", "log",       "log2",  "log10",      "pow",  "sinh",
                                 "cosh", "tanh", "angleAxis", "slerp", "eulerAngles"};
    int files = 0;
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == "PortableMath.cpp")
                continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string code = line.substr(0, line.find("//"));
                for (const std::string& name : names) {
                    for (const char* space : {"std::", "glm::"}) {
                        EXPECT_EQ(code.find(space + name + "("), std::string::npos)
                            << entry.path().string() << ":" << number << ": " << line;
                    }
                }
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
