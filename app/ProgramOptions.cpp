#include "app/ProgramOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

namespace app {

namespace {

constexpr const char* VERSION = "stairclash 0.1";

// Bounds of the numbers on the command line, as the usage gives them.
constexpr int MAX_LEVEL = 1000;     // far above any level folder; the folder's count is checked after
constexpr int MAX_SECONDS = 86400;  // a day of game time
constexpr int MAX_MATCHES = 100000;
constexpr int MAX_FRAMES = 5184000;  // a day of 1/60 s frames

// `text` as a plain decimal: digits with at most one point between them. No sign, exponent, hex
// or infinity, so every accepted number is finite and means what it reads as.
std::optional<double> ReadDecimal(std::string_view text, bool whole) {
    const size_t point = text.find('.');
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.';
    });
    const bool onePoint =
        point == std::string_view::npos || (!whole && point > 0 && point + 1 < text.size() &&
                                            text.find('.', point + 1) == std::string_view::npos);
    if (!digits || !onePoint)
        return std::nullopt;
    // Not from_chars, which the web's standard library lacks for doubles; the program keeps the
    // C locale, so the point is a point. Past every double it reads as infinity, beyond any bound.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// A check that the option's text is a whole number within [min, max].
CLI::Validator WholeNumber(long long min, long long max) {
    const std::string wanted =
        "wants a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::optional<double> value = ReadDecimal(text, true);
            if (value && *value >= static_cast<double>(min) && *value <= static_cast<double>(max))
                return {};
            return wanted + ", not \"" + text + "\"";
        },
        "WHOLE");
}

// A check that the option's text is a number above 0 and at most `max`.
CLI::Validator PositiveDecimal(int max) {
    const std::string wanted = "wants a number above 0 and at most " + std::to_string(max);
    return CLI::Validator(
        [wanted, max](std::string& text) -> std::string {
            const std::optional<double> value = ReadDecimal(text, false);
            if (value && *value > 0.0 && *value <= max)
                return {};
            return wanted + ", not \"" + text + "\"";
        },
        "NUMBER");
}

}  // namespace

void ProgramOptions::AddTo(CLI::App& app) {
    app.set_version_flag("--version", VERSION);
    app.add_flag("--headless", headless, "Run without a window, at fixed 1/60 s steps");
    app.add_option("--level", level,
                   "Start at level N (1 = the first level file, up to the number of level files); stored as "
                   "reached")
        ->check(WholeNumber(1, MAX_LEVEL));
    app.add_option("--seed", seed, "Seed of the game's random generator, 0 to 4294967295")
        ->check(WholeNumber(0, std::numeric_limits<unsigned>::max()))
        ->capture_default_str();
    app.add_option("--seconds", seconds,
                   "Quit after T seconds of game time, above 0 and at most " + std::to_string(MAX_SECONDS) +
                       " (headless default: 3, none with --autopilot)")
        ->check(PositiveDecimal(MAX_SECONDS));
    app.add_option("--matches", matches,
                   "Quit once M matches are decided, 1 to " + std::to_string(MAX_MATCHES) +
                       " (headless default with --autopilot: 1); with --report, matches a level")
        ->check(WholeNumber(1, MAX_MATCHES));
    app.add_flag("--autopilot", autopilot, "The autopilot plays the player's side through the input");
    app.add_option("--transcript", transcript,
                   "Write one JSON line per game event to FILE (- for the output)");
    app.add_option("--data-dir", dataDir, "Keep the stored progress in DIR");
    app.add_option("--levels-dir", levelsDir, "Play the level files of DIR instead of the shipped ones");
    app.add_option("--screenshot", screenshot, "Write a PNG of the window after the last frame and quit");
    app.add_option("--frames", frames,
                   "Frames to play before quitting, 1 to " + std::to_string(MAX_FRAMES) +
                       " (in a window: fixed 1/60 s steps)")
        ->check(WholeNumber(1, MAX_FRAMES));
    app.add_option("--size", size,
                   "Window size in pixels, WIDTHxHEIGHT, each side " + std::to_string(MIN_SIDE) + " to " +
                       std::to_string(MAX_SIDE))
        ->capture_default_str();
    app.add_option("--safe-area", safeArea,
                   "Insets in pixels from the left, top, right and bottom edges that stand in for a "
                   "phone's notch and system bars, each 0 to " +
                       std::to_string(MAX_SIDE))
        ->capture_default_str();
    app.add_flag("--report", report,
                 "Headless, with the autopilot: play every level (or --level's) --matches times (default 10) "
                 "from fresh progress, seeds from --seed on, and print each level's balance");
    app.add_option("--workshop", workshop,
                   "empty: the stored workshop (with --report: none); full: every upgrade at its top, stored "
                   "as bought")
        ->check(CLI::IsMember({"empty", "full"}))
        ->capture_default_str();
    app.add_option(
           "--tap", taps,
           "A tap on frame F at X,Y, fractions of the screen from its top left (say 30:0.5,0.5); repeatable")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return ParseTap(text) ? std::string()
                                      : "wants F:X,Y (a frame, then two fractions 0-1), not \"" + text + "\"";
            },
            "F:X,Y"));
}

std::optional<glm::ivec2> ProgramOptions::ParseSize(std::string_view text) {
    const size_t cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> width = ReadDecimal(text.substr(0, cross), true);
    const std::optional<double> height = ReadDecimal(text.substr(cross + 1), true);
    const auto fits = [](const std::optional<double>& side) {
        return side && *side >= MIN_SIDE && *side <= MAX_SIDE;
    };
    if (!fits(width) || !fits(height))
        return std::nullopt;
    return glm::ivec2(static_cast<int>(*width), static_cast<int>(*height));
}

std::optional<eng::ScreenInsets> ProgramOptions::ParseInsets(std::string_view text) {
    int sides[4] = {};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const std::optional<double> side = ReadDecimal(text.substr(0, comma), true);
        if (!side || *side > MAX_SIDE)
            return std::nullopt;
        sides[i] = static_cast<int>(*side);
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return eng::ScreenInsets{.left = sides[0], .top = sides[1], .right = sides[2], .bottom = sides[3]};
}

std::optional<game::PlaySession::Tap> ProgramOptions::ParseTap(const std::string& text) {
    game::PlaySession::Tap tap;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d:%f,%f%c", &tap.frame, &tap.at.x, &tap.at.y, &rest) != 3 ||
        tap.frame < 0 || tap.frame > MAX_FRAMES || tap.at.x < 0.0f || tap.at.x > 1.0f || tap.at.y < 0.0f ||
        tap.at.y > 1.0f)
        return std::nullopt;
    return tap;
}

std::vector<game::PlaySession::Tap> ProgramOptions::Taps() const {
    std::vector<game::PlaySession::Tap> parsed;
    for (const std::string& text : taps)
        parsed.push_back(*ParseTap(text));
    return parsed;
}

}  // namespace app
