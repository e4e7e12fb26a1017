#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace eng {

class Graphic;

// Routes the pointer to the UI. Each frame, in the pointer phase and before presses reach the
// 3D world, the current event system reads the pointer (mouse button 0, which the first touch
// also drives) and sends presses, drags, releases and clicks to the element under it: the
// topmost raycast target's nearest pointer handler. A press over a raycast target is the UI's:
// it does not reach colliders, unless the element under it passes presses to the world (the
// floating joystick does).
class EventSystem : public Component {
public:
    // The first enabled event system still running; null when there is none.
    static EventSystem* Current();

    // Raycast targets of screen-space canvases under the screen point, topmost first: by canvas
    // sort order (highest first; ties go to the canvas enabled later), then by drawing order
    // within a canvas (the later in depth-first sibling order, the higher).
    std::vector<Ref<Graphic>> RaycastAll(glm::vec2 screenPoint) const;
    bool IsPointerOverUi(glm::vec2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }
    // At the pointer's current position.
    bool IsPointerOverUi() const;

    // True in the frame in which the pointer went down over the UI of the current event system
    // (see above); the world's press handling skips such a press.
    static bool PressTakenByUi();

    // Runs one frame of pointer routing; the engine calls it in the pointer phase.
    void ProcessPointer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEvent MakeEvent(glm::vec2 position) const;

    Ref<Component> _pressed;  // the handler the current press went to; absent between presses
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    int64_t _pressTakenFrame = -1;
};

}  // namespace eng
