#pragma once

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"

namespace eng {

// Hands each press (mouse button 0 going down, or a touch beginning) to the world: OnPointerDown
// on the components of the object whose collider the main camera's ray through it meets first.
// A press the UI takes never reaches a collider. This is the one place that joins input, UI,
// camera and physics; none of those modules knows of the others' part in a press.
class PressRoutingSystem : public EngineSystem {
public:
    void OnPointerPhase() override;

private:
    static void PressAt(glm::vec2 pixels);
};

}  // namespace eng
