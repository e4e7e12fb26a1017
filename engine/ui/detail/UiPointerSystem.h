#pragma once

#include "engine/core/EngineSystem.h"

namespace eng {

// Runs the current event system's pointer routing in the pointer phase, ahead of the systems
// that send presses to colliders, so the UI sees each press first.
class UiPointerSystem : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::PressOnUi; }
    void OnPointerPhase() override;
};

}  // namespace eng
