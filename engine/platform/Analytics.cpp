#include "engine/platform/Analytics.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/platform/UserDirectories.h"

namespace eng {
namespace {

constexpr const char* FILE_NAME = "analytics.jsonl";

struct AnalyticsState {
    bool initialized = false;
    std::vector<AnalyticsEvent> events;
};

AnalyticsState& State() {
    return EngineContext::Run<AnalyticsState>();
}

// Opened per event: events are rare, and each line is on disk before the call returns.
void Append(const AnalyticsEvent& event) {
    const std::filesystem::path directory = UserDirectories::StateDirectory();
    const std::filesystem::path path = directory / FILE_NAME;
    std::error_code error;
    // The error is not looked at: if the directory is missing, opening the file fails and is
    // reported below.
    std::filesystem::create_directories(directory, error);
    // Name and value pairs make this a JSON object, not an array; a NaN or infinite value is
    // dumped as null.
    const nlohmann::json line = {
        {"event", event.name}, {"value", event.value}, {"frame", event.frame}, {"time", event.timeSeconds}};
    std::ofstream file(path, std::ios::app);
    if (file)
        file << line.dump() << '\n' << std::flush;
    // Tested after the flush, so that one warning covers a failed open and a failed write alike.
    if (!file) {
        Log::Warning("Analytics: could not append to " + path.string() + ": " +
                     std::generic_category().message(errno) + "; the event is kept in memory only");
    }
}

}  // namespace

void Analytics::Initialize() {
    State().initialized = true;
}

bool Analytics::IsInitialized() {
    return State().initialized;
}

void Analytics::DesignEvent(const std::string& name, float value) {
    AnalyticsState& state = State();
    if (!state.initialized) {
        Log::Warning("Analytics: design event \"" + name + "\" sent before Initialize; dropped");
        return;
    }
    state.events.push_back({name, value, Time::FrameCount(), Time::UnscaledSecondsPrecise()});
    Append(state.events.back());
}

// The list is live: a later DesignEvent grows it and may move its elements, so references into it
// should not be held across one.
const std::vector<AnalyticsEvent>& Analytics::Events() {
    return State().events;
}

}  // namespace eng
