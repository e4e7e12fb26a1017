#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct AnalyticsEvent {
    std::string name;
    float value;
    int64_t frame;       // Time::FrameCount when it was sent
    double timeSeconds;  // Time::UnscaledSecondsPrecise when it was sent
};

// The analytics service: design events (a name and a float) are kept in memory and appended,
// one JSON line each ({"event", "value", "frame", "time"}), to analytics.jsonl in the state
// directory (UserDirectories). Engine::Reset forgets the events and the initialisation.
class Analytics {
public:
    // Starts accepting events; calling it again does nothing more.
    static void Initialize();
    static bool IsInitialized();

    // Records one design event. Before Initialize the event is dropped with a warning; a file
    // that cannot be written is reported with a warning and the event is still kept in memory.
    static void DesignEvent(const std::string& name, float value);

    // Every event accepted since Engine::Reset, oldest first.
    static const std::vector<AnalyticsEvent>& Events();
};

}  // namespace eng
