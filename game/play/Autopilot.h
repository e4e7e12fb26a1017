#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/input/ScriptedThumb.h"
#include "game/levels/LevelScene.h"
#include "game/play/CourseChooser.h"

namespace eng {
class ScriptedInput;
}  // namespace eng

namespace game {

// Plays the player's side of a level scene as a person would, only through a scripted input
// source: it taps the start panel, steers with a thumb on the joystick where its course chooser
// says, and at the outcome taps next after a win or retry after a loss. It draws no random
// numbers, so it leaves a run as deterministic as it found it.
class Autopilot : public eng::Component {
public:
    static constexpr float START_DELAY_SECONDS = 0.5f;    // before tapping the start panel
    static constexpr float OUTCOME_DELAY_SECONDS = 1.5f;  // the panel shows this long before the tap
    static constexpr float REPUSH_DEGREES = 3.0f;         // smaller changes of direction keep the thumb still

    // Scene data, set while the scene is built; the script outlives the scene. `platformSize`
    // is the platform's width (x) and length (z), centred on the origin.
    void Drive(eng::ScriptedInput& script, const LevelScene& level, glm::vec2 platformSize);
    // Asked on the start screen before each tap on the start panel: true taps the workshop
    // button instead, and the autopilot's part in this scene is over.
    void SetWorkshopVisit(std::function<bool()> wanted) { _workshopVisit = std::move(wanted); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    enum class Phase { WaitingToStart, Starting, Steering, Outcome, Done };

    // A thumb that lands on `pixel`, for a tap.
    eng::ScriptedThumb TapAt(glm::vec2 pixel);
    void Steer();

    eng::ScriptedInput* _script = nullptr;
    LevelScene _level;
    CourseChooser _course;
    Phase _phase = Phase::WaitingToStart;
    double _phaseSeconds = 0.0;  // unscaled time the phase began
    int _startedFrames = 0;
    std::optional<eng::ScriptedThumb> _tapThumb;
    std::optional<eng::ScriptedThumb> _stickThumb;
    std::optional<glm::vec2> _pushed;  // the stick's last push
    std::function<bool()> _workshopVisit;
};

}  // namespace game
