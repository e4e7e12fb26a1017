#include "game/play/Transcript.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/FloatText.h"

namespace game {

double Transcript::Number(float value) {
    // Zeros keep their sign, which the text leaves out.
    if (!std::isfinite(value) || value == 0.0f)
        return value;
    return std::strtod(eng::FloatText::Shortest(value).c_str(), nullptr);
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
