#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/RunEvent.h"
#include "game/controls/BaseControl.h"
#include "game/controls/CalculateDeltaMouse.h"

namespace game {

// Reports, on every held frame, the four-way direction of the whole drag since the press:
// the larger axis wins and a tie goes to the vertical. Nothing in the arena listens.
class ControlWithSwipeWay : public BaseControl {
public:
    static inline eng::RunEvent<void(glm::vec2)> draggedWay;

    void GetInput() override;

protected:
    void OnCreate() override;
    void OnTapDown() override;
    void OnTapHold() override;

private:
    void CalculateDirection();

    CalculateDeltaMouse _calculateDeltaMouse;
    glm::vec3 _deltaMousePos{0.0f};  // z always 0
    glm::vec2 _way{0.0f};
};

}  // namespace game
