#pragma once

#include <string_view>

namespace game {

// Writes one information-level line in bold and a colour:
// "<b><color=" + colour + ">" + message + "</color></b>".
class DebugHelper {
public:
    DebugHelper() = delete;

    static void LogRed(std::string_view message);
    static void LogGreen(std::string_view message);
    static void LogYellow(std::string_view message);

private:
    static void LogWithColor(std::string_view message, std::string_view color);
};

}  // namespace game
