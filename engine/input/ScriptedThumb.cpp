/*
 * Turns thumb gestures into frame-timed script steps, as touch or mouse events. _pressFrame and
 * _liftFrame remember scheduled polls that the script has not reached yet, which keeps calls made
 * between two polls apart.
 */
#include "engine/input/ScriptedThumb.h"

#include <algorithm>

namespace eng {

ScriptedInput::At ScriptedThumb::Next() const {
    // With the script at frame 4, Press lands on 5 and an immediate Push or Lift on 6; another
    // Press then lands on 7.
    return ScriptedInput::At::Frame(std::max(_script->CurrentFrame() + 1, _pressFrame + 1));
}

void ScriptedThumb::Press() {
    if (_down)
        return;
    _down = true;
    _pressFrame = std::max(_script->CurrentFrame() + 1, _liftFrame + 1);
    const ScriptedInput::At at = ScriptedInput::At::Frame(_pressFrame);
    if (_settings.touch) {
        _script->TouchPress(at, _settings.fingerId, _settings.pressPosition);
    } else {
        _script->MousePress(at, _settings.pressPosition);
    }
}

void ScriptedThumb::Push(glm::vec2 direction) {
    const glm::vec2 position = _settings.pressPosition + direction * _settings.reachPixels;
    if (_settings.touch) {
        _script->TouchMove(Next(), _settings.fingerId, position);
    } else {
        _script->MouseMove(Next(), position);
    }
}

void ScriptedThumb::Lift() {
    if (!_down)
        return;
    _down = false;
    const ScriptedInput::At at = Next();
    _liftFrame = at.frame;
    if (_settings.touch) {
        _script->TouchRelease(at, _settings.fingerId);
    } else {
        _script->MouseRelease(at);
    }
}

}  // namespace eng
