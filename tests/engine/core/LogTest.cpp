#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LogTest, CaptureKeepsRawLineAndTerminalSeesAnsi) {
    Log::SetEcho(false);
    Log::ClearCaptured();
    Log::StartCapture();
    Log::Error("<b><color=red>TIMER ENDED</color></b>");
    Log::StopCapture();
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].message, "<b><color=red>TIMER ENDED</color></b>");
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::StripMarkup("<b><color=red>TIMER ENDED</color></b>"), "TIMER ENDED");
    EXPECT_EQ(Log::ToAnsi("<b><color=red>x</color></b>"), "\x1b[1m\x1b[31mx\x1b[0m\x1b[1m\x1b[0m");
    EXPECT_EQ(Log::StripMarkup("a < b > c"), "a < b > c");
    Log::ClearCaptured();
}

}  // namespace
}  // namespace eng
