#include "game/play/Transcript.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace game {

void Transcript::Write(std::string_view event, const Fields& fields) {
    ++_lines;
    if (!_out)
        return;
    Fields line = Fields::object();
    line["frame"] = eng::Time::FrameCount();
    line["time"] = std::round(eng::Time::UnscaledSecondsPrecise() * 1000.0) / 1000.0;
    line["event"] = std::string(event);
    for (const auto& [name, value] : fields.items())
        line[name] = value;
    *_out << line.dump() << '\n';
}

}  // namespace game
