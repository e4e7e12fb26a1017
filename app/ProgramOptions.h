#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"

namespace CLI {
class App;
}

namespace app {

// What the command line asks of the program. Every number's text is checked against the bounds
// the help gives; the size and the safe area are read by ParseSize and ParseInsets.
struct ProgramOptions {
    static constexpr int MIN_SIDE = 64;  // of the window, in pixels
    static constexpr int MAX_SIDE = 4096;

    bool headless = false;
    int level = 0;
    unsigned seed = 1;
    std::optional<double> seconds;
    std::optional<int> matches;
    bool autopilot = false;
    std::string transcript;
    std::string dataDir;
    std::string levelsDir;
    std::string screenshot;
    int frames = 0;
    std::string size = "540x960";
    std::string safeArea = "0,0,0,0";
    bool report = false;

    // Adds --version and every option to `app`, each bound to its field here, which must outlive
    // the parse.
    void AddTo(CLI::App& app);

    // "WIDTHxHEIGHT", each side a whole number of pixels within [MIN_SIDE, MAX_SIDE].
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
    // "LEFT,TOP,RIGHT,BOTTOM", each a whole number of pixels within [0, MAX_SIDE].
    static std::optional<eng::ScreenInsets> ParseInsets(std::string_view text);
};

}  // namespace app
