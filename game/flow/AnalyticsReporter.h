#pragma once

#include "engine/core/Component.h"

namespace game {

// Marks the life of its component (not of a match) in the analytics service: "OnGameStarted"
// when it is created (right after initialising the service), "OnGameEnded" when it is destroyed,
// both with value 0.
class AnalyticsReporter : public eng::Component {
public:
    // Sends "OnLevelUnlocked" with the level number; for controls bound in the scenes (no code
    // of the game calls it).
    void OnLevelUnlocked(float levelNo);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnGameEndedEvent();
};

}  // namespace game
