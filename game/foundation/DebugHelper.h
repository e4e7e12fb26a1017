#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

namespace game {

// Writes one information-level line in bold and a colour:
// "<b><color=" + colour + ">" + message + "</color></b>", the message being its parts (text and
// whole numbers) one after the other. Nothing is built while the log goes nowhere, and a line is
// built in storage kept from one to the next: the lines come from frames of play.
class DebugHelper {
public:
    DebugHelper() = delete;

    template <class... Parts>
    static void LogRed(const Parts&... parts) {
        LogWithColor("red", parts...);
    }
    template <class... Parts>
    static void LogGreen(const Parts&... parts) {
        LogWithColor("green", parts...);
    }
    template <class... Parts>
    static void LogYellow(const Parts&... parts) {
        LogWithColor("yellow", parts...);
    }

private:
    template <class... Parts>
    static void LogWithColor(std::string_view color, const Parts&... parts) {
        if (!Heard())
            return;
        std::string& line = Line();
        line.assign("<b><color=").append(color).append(">");
        (Append(line, parts), ...);
        line.append("</color></b>");
        Write(line);
    }

    static void Append(std::string& line, std::string_view text) { line.append(text); }
    static void Append(std::string& line, std::integral auto number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        line.append(digits, end);
    }

    static bool Heard();
    static std::string& Line();
    static void Write(std::string_view line);
};

}  // namespace game
