#include "engine/core/Log.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

struct LogState {
    bool capturing = false;
    // Read once, when the state is first made. The variable only has to exist, so even an empty
    // value turns the echo off.
    bool echo = std::getenv("STAIRCLASH_QUIET") == nullptr;
    std::vector<LogEntry> captured;
    std::FILE* output = stderr;
};

LogState& State() {
    return EngineContext::Host<LogState>();
}

// An unknown name gives an empty string rather than null, so the caller can still push it as a
// style and the matching closing tag has something to pop.
const char* AnsiForColour(std::string_view name) {
    struct Named {
        std::string_view name;
        const char* code;
    };
    static constexpr Named kColours[] = {
        {"red", "\x1b[31m"},          {"green", "\x1b[32m"}, {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},
        {"magenta", "\x1b[35m"},      {"cyan", "\x1b[36m"},  {"white", "\x1b[37m"},  {"black", "\x1b[30m"},
        {"orange", "\x1b[38;5;208m"}, {"grey", "\x1b[90m"},  {"gray", "\x1b[90m"},
    };
    for (const Named& colour : kColours) {
        if (colour.name == name)
            return colour.code;
    }
    return "";
}

// Walks the markup tags of a rich-text line, handing text runs and tags to the callbacks.
template <class OnText, class OnTag>
void WalkMarkup(std::string_view text, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                // Text between the brackets, without them: "<color=red>" gives "color=red".
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                const bool known = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" ||
                                   tag == "/color" || tag.starts_with("color=");
                if (known) {
                    onTag(tag);
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised '<' is passed on as text and the walk moves by one character, not past
        // the '>'. In "1 < 2 <b>" the first '<' pairs with the final '>', is refused as a tag, and
        // the real <b> is still found later.
        onText(text[i]);
        ++i;
    }
}

// Turns "#ff8000" into the 24-bit foreground escape for 255;128;0. Fewer than seven characters
// give no colour, and anything after the sixth digit is ignored.
std::string AnsiForHex(std::string_view hex) {
    if (hex.size() < 7 || hex[0] != '#')
        return "";
    const int r = std::strtol(std::string(hex.substr(1, 2)).c_str(), nullptr, 16);
    const int g = std::strtol(std::string(hex.substr(3, 2)).c_str(), nullptr, 16);
    const int b = std::strtol(std::string(hex.substr(5, 2)).c_str(), nullptr, 16);
    return "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // Capturing comes before the echo test, so lines are kept even when nothing is printed.
    if (state.capturing)
        state.captured.push_back({level, std::string(message)});
    if (!state.echo)
        return;
    // Asked for each line, because SetOutput can change the stream between two calls.
    const bool terminal = isatty(fileno(state.output)) != 0;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (!terminal) {
        // A log file must carry the exact lines, so that it reads like the captured ones.
        std::fprintf(state.output, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        return;
    }
    const std::string shown = ToAnsi(message);
    // Only the prefix is coloured by level; the reset after it leaves the message to its own
    // markup.
    if (level == LogLevel::Error) {
        std::fprintf(state.output, "\x1b[31m%s\x1b[0m%s\n", prefix, shown.c_str());
    } else if (level == LogLevel::Warning) {
        std::fprintf(state.output, "\x1b[33m%s\x1b[0m%s\n", prefix, shown.c_str());
    } else {
        std::fprintf(state.output, "%s\n", shown.c_str());
    }
}

bool Log::IsHeard() {
    const LogState& state = State();
    return state.capturing || state.echo;
}

void Log::StartCapture() {
    State().capturing = true;
}

// Lines already captured stay readable until ClearCaptured or until the host state is dropped.
void Log::StopCapture() {
    State().capturing = false;
}

// This is the live list, not a copy: it grows with later captured lines and empties on
// ClearCaptured.
const std::vector<LogEntry>& Log::Captured() {
    return State().captured;
}

void Log::ClearCaptured() {
    State().captured.clear();
}

int Log::CountCaptured(LogLevel level, std::string_view fragment) {
    int count = 0;
    for (const LogEntry& entry : State().captured) {
        if (entry.level == level && entry.message.find(fragment) != std::string::npos)
            ++count;
    }
    return count;
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

void Log::SetOutput(std::FILE* stream) {
    State().output = stream;
}

std::string Log::ToAnsi(std::string_view richText) {
    std::string out;
    // Nested styles are restored from a stack, since ANSI has only "reset everything".
    std::vector<std::string> styles;
    // Resets the terminal, then replays the styles still open, oldest first. After "<b><i>x</i>"
    // this emits the reset and then bold again.
    auto reapply = [&] {
        out += "\x1b[0m";
        for (const std::string& style : styles)
            out += style;
    };
    WalkMarkup(
        richText, [&](char c) { out += c; },
        [&](std::string_view tag) {
            if (tag == "b") {
                styles.emplace_back("\x1b[1m");
                out += styles.back();
            } else if (tag == "i") {
                styles.emplace_back("\x1b[3m");
                out += styles.back();
            } else if (tag.starts_with("color=")) {
                std::string_view value = tag.substr(6);
                // Accepts a quoted value too: "color=\"red\"" is cut down to red.
                if (!value.empty() && value.front() == '"')
                    value = value.substr(1, value.size() - 2);
                styles.emplace_back(value.starts_with('#') ? AnsiForHex(value) : AnsiForColour(value));
                // A closing tag takes off the newest style whatever its name, so tags are expected
                // to nest. One with nothing open is dropped from the output.
                out += styles.back();
            } else if (!styles.empty()) {
                styles.pop_back();
                reapply();
            }
        });
    // Tags left open must not colour whatever the terminal prints next.
    if (!styles.empty())
        out += "\x1b[0m";
    return out;
}

}  // namespace eng
