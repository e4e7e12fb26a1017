#include "engine/platform/UserDirectories.h"

#include <cstdlib>

namespace eng {
namespace {

constexpr const char* GAME_FOLDER = "stairclash";

std::filesystem::path s_dataOverride;
std::filesystem::path s_stateOverride;

// The XDG rule: a variable that is unset, empty or relative is ignored.
std::filesystem::path XdgDirectory(const char* variable, const char* homeRelativeDefault) {
    if (const char* value = std::getenv(variable)) {
        const std::filesystem::path path(value);
        if (path.is_absolute())
            return path / GAME_FOLDER;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / homeRelativeDefault / GAME_FOLDER;
}

}  // namespace

std::filesystem::path UserDirectories::DataDirectory() {
    return s_dataOverride.empty() ? XdgDirectory("XDG_DATA_HOME", ".local/share") : s_dataOverride;
}

void UserDirectories::SetDataDirectory(std::filesystem::path directory) {
    s_dataOverride = std::move(directory);
}

std::filesystem::path UserDirectories::StateDirectory() {
    return s_stateOverride.empty() ? XdgDirectory("XDG_STATE_HOME", ".local/state") : s_stateOverride;
}

void UserDirectories::SetStateDirectory(std::filesystem::path directory) {
    s_stateOverride = std::move(directory);
}

}  // namespace eng
