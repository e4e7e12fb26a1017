#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"

namespace eng {

namespace {

// Script times are sums of frame steps; this absorbs their rounding.
constexpr double TIME_EPSILON = 1e-6;

bool IsMouse(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::MouseDown || kind == InputEvent::Kind::MouseUp ||
           kind == InputEvent::Kind::MouseMove;
}

}  // namespace

ScriptedInput& ScriptedInput::MousePress(At at, glm::vec2 position, int button) {
    return Add({.kind = InputEvent::Kind::MouseDown, .id = button, .position = position}, at);
}

ScriptedInput& ScriptedInput::MouseMove(At at, glm::vec2 position) {
    return Add({.kind = InputEvent::Kind::MouseMove, .position = position}, at);
}

ScriptedInput& ScriptedInput::MouseDrag(At from, At to, glm::vec2 target) {
    return Add({.kind = InputEvent::Kind::MouseMove, .position = target}, from, to);
}

// No position is given here; Poll fills in the tracked one when the release fires.
ScriptedInput& ScriptedInput::MouseRelease(At at, int button) {
    return Add({.kind = InputEvent::Kind::MouseUp, .id = button}, at);
}

ScriptedInput& ScriptedInput::TouchPress(At at, int fingerId, glm::vec2 position) {
    return Add({.kind = InputEvent::Kind::TouchDown, .id = fingerId, .position = position}, at);
}

ScriptedInput& ScriptedInput::TouchMove(At at, int fingerId, glm::vec2 position) {
    return Add({.kind = InputEvent::Kind::TouchMove, .id = fingerId, .position = position}, at);
}

ScriptedInput& ScriptedInput::TouchDrag(At from, At to, int fingerId, glm::vec2 target) {
    return Add({.kind = InputEvent::Kind::TouchMove, .id = fingerId, .position = target}, from, to);
}

ScriptedInput& ScriptedInput::TouchRelease(At at, int fingerId) {
    return Add({.kind = InputEvent::Kind::TouchUp, .id = fingerId}, at);
}

ScriptedInput& ScriptedInput::TouchCancel(At at, int fingerId) {
    return Add({.kind = InputEvent::Kind::TouchCancel, .id = fingerId}, at);
}

ScriptedInput& ScriptedInput::KeyPress(At at, Key key) {
    return Add({.kind = InputEvent::Kind::KeyDown, .key = key}, at);
}

ScriptedInput& ScriptedInput::Add(InputEvent event, At at, std::optional<At> until) {
    // A negative frame marks a time in seconds. Progress picks the unit from the start alone, so a
    // mixed pair would measure the drag against a -1 placeholder.
    if (until && (until->frame < 0) != (at.frame < 0)) {
        throw std::invalid_argument("A drag starts and ends in the same unit, frames or seconds");
    }
    _steps.push_back(Step{.event = event, .at = at, .until = until});
    return *this;
}

bool ScriptedInput::IsDue(At at) const {
    return at.frame >= 0 ? _frame >= at.frame : _seconds + TIME_EPSILON >= at.seconds;
}

// Share of a drag done by this poll. From frame 2 to frame 6, frame 3 gives 1 / 4 = 0.25 and frame
// 6 gives 1. A drag first seen late starts part way: at frame 5 it is already 0.75.
double ScriptedInput::Progress(const Step& step) const {
    const double span =
        step.at.frame >= 0 ? step.until->frame - step.at.frame : step.until->seconds - step.at.seconds;
    const double done = step.at.frame >= 0 ? _frame - step.at.frame : _seconds - step.at.seconds;
    // This also catches a zero or negative span, so the division below never sees one; such a drag
    // jumps to its target at once.
    if (done + TIME_EPSILON >= span)
        return 1.0;
    // IsDue may fire up to TIME_EPSILON early, which makes done slightly negative; the clamp keeps
    // the pointer from stepping backwards.
    return std::clamp(done / span, 0.0, 1.0);
}

glm::vec2 ScriptedInput::PointerPosition(const InputEvent& event) const {
    if (IsMouse(event.kind))
        return _mouse;
    const auto it = std::find_if(_fingers.begin(), _fingers.end(),
                                 [&event](const auto& finger) { return finger.first == event.id; });
    return it == _fingers.end() ? glm::vec2(0.0f) : it->second;
}

void ScriptedInput::Track(const InputEvent& event) {
    if (IsMouse(event.kind)) {
        _mouse = event.position;
        return;
    }
    const auto it = std::find_if(_fingers.begin(), _fingers.end(),
                                 [&event](const auto& finger) { return finger.first == event.id; });
    if (it == _fingers.end()) {
        _fingers.emplace_back(event.id, event.position);
    } else {
        it->second = event.position;
    }
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    // The clock's origin is taken on the first poll, not at construction, so setup time before it
    // does not count.
    if (_frame < 0)
        _startSeconds = Time::UnscaledSecondsPrecise();
    ++_frame;
    _seconds = Time::UnscaledSecondsPrecise() - _startSeconds;

    _remaining.clear();
    for (Step& step : _steps) {
        if (!IsDue(step.at)) {
            _remaining.push_back(step);
            continue;
        }
        InputEvent event = step.event;
        bool finished = true;
        if (step.until) {
            if (!step.started) {
                step.started = true;
                // The start is read when the drag first fires, so it includes a press or move
                // emitted earlier in this same poll. It is then fixed, and each later poll
                // interpolates from the same point.
                step.from = PointerPosition(event);
            }
            const double progress = Progress(step);
            event.position = step.from + (step.event.position - step.from) * static_cast<float>(progress);
            finished = progress >= 1.0;
        } else if (event.kind == InputEvent::Kind::MouseUp || event.kind == InputEvent::Kind::TouchUp ||
                   event.kind == InputEvent::Kind::TouchCancel) {
            event.position = PointerPosition(event);
        }
        // Track treats whatever is not a mouse event as a finger, so a key press would overwrite
        // the position of finger 0.
        if (event.kind != InputEvent::Kind::KeyDown)
            Track(event);
        events.push_back(event);
        if (!finished)
            _remaining.push_back(step);
    }
    // Steps were copied over in list order, so those left still fire in the order they were added.
    _steps.swap(_remaining);
}

}  // namespace eng
