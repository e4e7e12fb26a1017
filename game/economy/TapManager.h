#pragma once

#include "engine/core/Component.h"

namespace game {

// The tap boost: `factor` jumps to maxFactor on a press on the play area (not on the UI) and
// falls back to 1 once more than half a second of frame time has passed since the last such
// press. Offered to level code as a multiplier.
class TapManager : public eng::Component {
public:
    static constexpr float BOOST_SECONDS = 0.5f;

    float factor = 1.0f;

    float MaxFactor() const { return _maxFactor; }
    void SetMaxFactor(float boost) { _maxFactor = boost; }

protected:
    void OnUpdate() override;

private:
    void OnTap();

    float _timer = BOOST_SECONDS;  // seconds left of the boost; keeps falling between taps
    float _maxFactor = 5.0f;
};

}  // namespace game
