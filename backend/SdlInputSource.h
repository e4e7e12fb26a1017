#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"

union SDL_Event;

namespace backend {

// Feeds the engine's input from SDL: the left, right and middle mouse buttons, fingers (the
// engine drives the pointer from the first one, so the mouse events SDL makes up from touches
// are dropped) and the keys the engine knows. The window's loop hands it each event; positions
// become drawable pixels, origin bottom left, y up.
class SdlInputSource : public eng::IInputSource {
public:
    // Sizes for converting positions: the window in points (mouse units) and the drawable area.
    void SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    // Takes the events it knows; ignores the rest.
    void Handle(const SDL_Event& event);

    void Poll(std::vector<eng::InputEvent>& events) override;

private:
    glm::vec2 FromPoints(float x, float y) const;

    std::vector<eng::InputEvent> _queued;
    glm::ivec2 _windowPoints{1};
    glm::ivec2 _drawablePixels{1};
};

}  // namespace backend
