#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"
#include "game/play/PlaySession.h"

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
    std::string workshop = "empty";  // or "full"
    std::vector<std::string> taps;   // each "F:X,Y", checked by ParseTap

    // Adds --version and every option to `app`, each bound to its field here, which must outlive
    // the parse.
    void AddTo(CLI::App& app);

    // "WIDTHxHEIGHT", each side a whole number of pixels within [MIN_SIDE, MAX_SIDE].
    static std::optional<glm::ivec2> ParseSize(std::string_view text);
    // "LEFT,TOP,RIGHT,BOTTOM", each a whole number of pixels within [0, MAX_SIDE].
    static std::optional<eng::ScreenInsets> ParseInsets(std::string_view text);
    // "F:X,Y": a tap on frame F (0 to a day of frames) at X, Y, fractions of the screen (0 to 1)
    // from its top left corner.
    static std::optional<game::PlaySession::Tap> ParseTap(const std::string& text);
    // The taps, already checked.
    std::vector<game::PlaySession::Tap> Taps() const;
};

}  // namespace app
