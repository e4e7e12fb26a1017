#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;  // the raw line, rich-text markup included
};

// The engine's log. Lines may carry rich-text markup (<b>, <i>, <color=name|#rrggbb>); a
// terminal sees it as ANSI colours, while a file or pipe, and captured entries, get the exact
// line the game wrote.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // False while a line would go nowhere (no echo, no capture): a caller may skip building it.
    static bool IsHeard();

    // While capturing, every line is also kept in memory (tests read it back).
    static void StartCapture();
    static void StopCapture();
    static const std::vector<LogEntry>& Captured();
    static void ClearCaptured();
    // Number of captured lines at the given level whose text contains the fragment.
    static int CountCaptured(LogLevel level, std::string_view fragment);

    // Echo every line to the output stream; on by default, off when STAIRCLASH_QUIET is set.
    static void SetEcho(bool echo);
    // The stream echoed lines go to; stderr by default. It must stay open while it is set.
    static void SetOutput(std::FILE* stream);

    // The rich-text line as the terminal shows it: markup turned into ANSI escapes.
    static std::string ToAnsi(std::string_view richText);
};

}  // namespace eng
