/*
 * Turns game events into JSON lines on a stream, and counts them even without one.
 */
#include "game/play/Transcript.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace game {

double Transcript::Number(float value) {
    // Infinity and NaN have no decimal digits to shorten, so they pass through unchanged.
    if (!std::isfinite(value))
        return value;
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

void Transcript::Write(std::string_view event, const Fields& fields) {
    ++_lines;
    if (!_out)
        return;
    Fields line = Fields::object();
    line["frame"] = eng::Time::FrameCount();
    line["time"] = std::round(eng::Time::UnscaledSecondsPrecise() * 1000.0) / 1000.0;
    line["event"] = std::string(event);
    // A field named like one above replaces its value but keeps its place in the line.
    for (const auto& [name, value] : fields.items())
        line[name] = value;
    *_out << line.dump() << '\n';
}

}  // namespace game
