/*
 * Checks that markup tags stay in the captured messages and in a plain output file, while ToAnsi
 * turns them into escape codes. Echo, capture and output are static Log state that outlives each
 * test.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>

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
    // Closing the colour emits a full reset, which drops bold too, so bold is switched on again
    // until its own tag closes.
    EXPECT_EQ(Log::ToAnsi("<b><color=red>x</color></b>"), "\x1b[1m\x1b[31mx\x1b[0m\x1b[1m\x1b[0m");
    EXPECT_EQ(Log::ToAnsi("a < b > c"), "a < b > c");
    Log::ClearCaptured();
}

TEST(LogTest, AFileGetsTheExactLinesWithoutColours) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    Log::SetOutput(file);
    Log::SetEcho(true);
    Log::Info("<b><color=red>HIT INDEX : 2 NAME : Blue</color></b>");
    Log::Warning("a < b > c");
    Log::Error("<i>gone</i>");
    Log::SetEcho(false);
    // Output leaves the temporary file before fclose, or later lines would go to a closed stream.
    Log::SetOutput(stderr);
    std::rewind(file);
    std::string written;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        written += static_cast<char>(c);
    std::fclose(file);
    EXPECT_EQ(written,
              "<b><color=red>HIT INDEX : 2 NAME : Blue</color></b>\n"
              "warning: a < b > c\n"
              "error: <i>gone</i>\n");
}

}  // namespace
}  // namespace eng
