#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// The start-up scene's loader: on its first frame it waits (delayDuration seconds when
// startWithDelay is set, else until the next frame), then reads the stored level ("Level",
// default 2; "FakeLevel", default 1), loads that level scene and logs both numbers in red. A
// stored level that is not a level of this build loads the first level instead, with a warning.
class SceneLoader : public eng::Component {
public:
    // Scene data.
    void SetStartWithDelay(bool startWithDelay) { _startWithDelay = startWithDelay; }
    void SetDelayDuration(float delayDurationSeconds) { _delayDuration = delayDurationSeconds; }

protected:
    void OnStart() override;

private:
    eng::Routine LoadAfterDelay();
    void LoadScene();

    int _fakeLevelNum = 1;
    int _levelNum = 1;
    bool _startWithDelay = false;
    float _delayDuration = 0.0f;  // seconds, scaled
};

}  // namespace game
