#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ScriptedThumb.h"
#include "game/levels/LevelScene.h"

namespace eng {
class Collider;
class ScriptedInput;
}  // namespace eng

namespace game {

// Plays the player's side of a level scene as a person would, only through a scripted input
// source: it taps the start panel, steers with a thumb on the joystick, and at the outcome
// taps next after a win or retry after a loss. Steering seeks the nearest platform brick of
// the player's colour, keeps away from every rival column the player cannot beat (at least as
// tall as its own count) and from taller rivals, goes for a beatable column close by, and
// leans back towards the middle near the platform's edges. It reads the scene, never touches
// it, and draws no random numbers, so it leaves a run as deterministic as it found it.
class Autopilot : public eng::Component {
public:
    static constexpr float START_DELAY_SECONDS = 0.5f;     // before tapping the start panel
    static constexpr float OUTCOME_DELAY_SECONDS = 1.5f;  // the panel shows this long before the tap
    static constexpr float DANGER_RADIUS = 3.5f;          // world units around a column it cannot beat
    static constexpr float ATTACK_RADIUS = 6.0f;          // how near a beatable column draws it
    static constexpr float EDGE_MARGIN = 2.5f;            // world units from the platform's edge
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
    std::optional<glm::vec3> NearestOwnBrick(glm::vec3 from);

    eng::ScriptedInput* _script = nullptr;
    LevelScene _level;
    glm::vec2 _halfPlatform{0.0f};
    Phase _phase = Phase::WaitingToStart;
    double _phaseSeconds = 0.0;  // unscaled time the phase began
    int _startedFrames = 0;
    std::optional<eng::ScriptedThumb> _tapThumb;
    std::optional<eng::ScriptedThumb> _stickThumb;
    std::optional<glm::vec2> _pushed;  // the stick's last push
    std::array<eng::Ref<eng::Collider>, 128> _found;
    int _searchCountdown = 0;  // frames until the next brick search
    std::optional<glm::vec3> _brickTarget;
    std::function<bool()> _workshopVisit;
};

}  // namespace game
