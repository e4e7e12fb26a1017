/*
 * Computes one frame's step of a dragged value and, for sideways movement, applies it to a node
 * and restarts the tracker.
 */
#include "game/controls/DragBlend.h"

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/controls/CalculateDeltaMouse.h"

namespace game {

float DragBlend::Step(float value, float deltaPixels, const Settings& settings) {
    // With mouseDamp 600, 54 pixels on a 1080-pixel screen aim 30 units further; at 0.02 s and
    // multiplier 10, t is 0.2 and the step is 6. The screen width must not be 0.
    const float target = value + settings.mouseDamp * (deltaPixels / settings.screenWidth);
    const float t = eng::Mathf::Clamp01(eng::Time::DeltaTime() * settings.lerpMultiplier);
    return value + (target - value) * t;
}

void DragBlend::MoveSideways(eng::Node& node, CalculateDeltaMouse& tracker, const Settings& settings,
                             float clampMaxVal) {
    const glm::vec3 position = node.Position();
    const float x = Step(position.x, tracker.deltaMousePos.x, settings);
    node.SetPosition({eng::Mathf::Clamp(x, -clampMaxVal, clampMaxVal), position.y, position.z});
    tracker.ResetValues();
}

}  // namespace game
