#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/play/MatchSummary.h"

namespace game {

// The record of a run that tools and tests read: one JSON object a line for every game event,
// {"frame": F, "time": T, "event": "...", ...}, where F is the engine's frame count and T the
// unscaled seconds since the run began (to the millisecond). Headless runs step fixed frames,
// so the same level, seed and options give the same bytes. The matches' summaries are kept
// beside it for the run's last lines.
class Transcript {
public:
    using Fields = nlohmann::ordered_json;

    // `out` receives the lines as they happen; null keeps only the summaries and the count.
    explicit Transcript(std::ostream* out = nullptr) : _out(out) {}

    // Writes one line; `fields` (an object) follows the frame, time and event name.
    void Write(std::string_view event, const Fields& fields = Fields::object());
    // A float as a JSON number with its shortest decimal form (7.3, not 7.300000190734863).
    static double Number(float value);
    int64_t LineCount() const { return _lines; }

    void AddMatch(const MatchSummary& summary) { _matches.push_back(summary); }
    const std::vector<MatchSummary>& Matches() const { return _matches; }

private:
    std::ostream* _out;
    int64_t _lines = 0;
    std::vector<MatchSummary> _matches;
};

}  // namespace game
