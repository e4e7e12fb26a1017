/*
 * Logs messages in bold and a colour: the public methods differ only in the colour name passed to
 * LogWithColor, which inserts the message unescaped, so its own tags remain.
 */
#include "game/foundation/DebugHelper.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void DebugHelper::LogRed(std::string_view message) {
    LogWithColor(message, "red");
}

void DebugHelper::LogGreen(std::string_view message) {
    LogWithColor(message, "green");
}

void DebugHelper::LogYellow(std::string_view message) {
    LogWithColor(message, "yellow");
}

void DebugHelper::LogWithColor(std::string_view message, std::string_view color) {
    eng::Log::Info("<b><color=" + std::string(color) + ">" + std::string(message) + "</color></b>");
}

}  // namespace game
