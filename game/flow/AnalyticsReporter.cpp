/*
 * Sends game events to analytics. Creation starts the service and then reports the game's start,
 * destruction reports its end, and the level event waits for a call from outside.
 */
#include "game/flow/AnalyticsReporter.h"

#include "engine/platform/Analytics.h"

namespace game {

void AnalyticsReporter::OnLevelUnlocked(float levelNo) {
    eng::Analytics::DesignEvent("OnLevelUnlocked", levelNo);
}

void AnalyticsReporter::OnCreate() {
    eng::Analytics::Initialize();
    OnGameStarted();
}

void AnalyticsReporter::OnDestroy() {
    OnGameEndedEvent();
}

void AnalyticsReporter::OnGameStarted() {
    eng::Analytics::DesignEvent("OnGameStarted", 0.0f);
}

void AnalyticsReporter::OnGameEndedEvent() {
    eng::Analytics::DesignEvent("OnGameEnded", 0.0f);
}

}  // namespace game
