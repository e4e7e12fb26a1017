#include "engine/platform/UserDirectories.h"

#include <cstdlib>

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

constexpr const char* GAME_FOLDER = "stairclash";

struct Overrides {
    std::filesystem::path data;
    std::filesystem::path state;
};

Overrides& State() {
    return EngineContext::Host<Overrides>();
}

// The XDG rule: a variable that is unset, empty or relative is ignored.
std::filesystem::path XdgDirectory(const char* variable, const char* homeRelativeDefault) {
    // With XDG_DATA_HOME=/srv/data the result is /srv/data/stairclash; with the relative value
    // data, the HOME default below is used.
    if (const char* value = std::getenv(variable)) {
        const std::filesystem::path path(value);
        if (path.is_absolute())
            return path / GAME_FOLDER;
    }
    // getenv returns null for an unset variable, and a path must not be built from null, hence the
    // empty string.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "") / homeRelativeDefault / GAME_FOLDER;
}

}  // namespace

std::filesystem::path UserDirectories::DataDirectory() {
    const std::filesystem::path& data = State().data;
    return data.empty() ? XdgDirectory("XDG_DATA_HOME", ".local/share") : data;
}

void UserDirectories::SetDataDirectory(std::filesystem::path directory) {
    State().data = std::move(directory);
}

std::filesystem::path UserDirectories::StateDirectory() {
    const std::filesystem::path& state = State().state;
    return state.empty() ? XdgDirectory("XDG_STATE_HOME", ".local/state") : state;
}

void UserDirectories::SetStateDirectory(std::filesystem::path directory) {
    State().state = std::move(directory);
}

}  // namespace eng
