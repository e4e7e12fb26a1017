#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"
#include "engine/input/Key.h"

namespace eng {

// A timeline of presses, drags and releases, for tests and the autopilot. Its clock starts
// at its first poll: that poll is frame 0 at 0 seconds, and each later poll adds one frame
// and the frame's unscaled time. A step fires on the first poll at or after its time; steps
// due on the same poll fire in the order they were added. Steps may be added while it runs.
class ScriptedInput : public IInputSource {
public:
    // When a step happens: a poll number or seconds on the script's clock.
    struct At {
        static At Frame(int frame) { return At{frame, -1.0}; }
        static At Seconds(double seconds) { return At{-1, seconds}; }
        int frame;       // -1 when timed in seconds
        double seconds;  // -1 when timed in frames
    };

    // Mouse: the position is shared by every button; press and release also move it.
    ScriptedInput& MousePress(At at, glm::vec2 position, int button = 0);
    ScriptedInput& MouseMove(At at, glm::vec2 position);
    // Moves in a straight line from wherever the mouse is at `from` to `target` at `to`,
    // one move per poll in between. Both times take the same unit, frames or seconds; mixed
    // units throw std::invalid_argument.
    ScriptedInput& MouseDrag(At from, At to, glm::vec2 target);
    ScriptedInput& MouseRelease(At at, int button = 0);

    // Touches, by finger id.
    ScriptedInput& TouchPress(At at, int fingerId, glm::vec2 position);
    ScriptedInput& TouchMove(At at, int fingerId, glm::vec2 position);
    ScriptedInput& TouchDrag(At from, At to, int fingerId, glm::vec2 target);
    ScriptedInput& TouchRelease(At at, int fingerId);
    ScriptedInput& TouchCancel(At at, int fingerId);

    ScriptedInput& KeyPress(At at, Key key);

    // The script's clock as of the last poll (frame -1 before the first), for scheduling
    // relative to now.
    int CurrentFrame() const { return _frame; }
    double CurrentSeconds() const { return _seconds; }
    // True when every step has fired.
    bool Finished() const { return _steps.empty(); }

    void Poll(std::vector<InputEvent>& events) override;

private:
    struct Step {
        InputEvent event;
        At at;
        std::optional<At> until;  // the end of a drag; absent for a single event
        bool started = false;
        glm::vec2 from{0.0f};  // where a drag began
    };

    ScriptedInput& Add(InputEvent event, At at, std::optional<At> until = std::nullopt);
    bool IsDue(At at) const;
    double Progress(const Step& step) const;
    glm::vec2 PointerPosition(const InputEvent& event) const;
    void Track(const InputEvent& event);

    std::vector<Step> _steps;      // in the order added
    std::vector<Step> _remaining;  // Poll's scratch, swapped with _steps: both keep their room
    int _frame = -1;
    double _seconds = 0.0;
    double _startSeconds = 0.0;  // engine unscaled time at the first poll
    glm::vec2 _mouse{0.0f};
    std::vector<std::pair<int, glm::vec2>> _fingers;  // finger id and last position
};

}  // namespace eng
