#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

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

class Brick;

// Plays the player's side of a level scene as a person would, only through a scripted input
// source: it taps the start panel, steers with a thumb on the joystick, and at the outcome
// taps next after a win or retry after a loss. Steering heads for the pile of the player's
// bricks that pays best for the trip (bricks near each other against the time to get there,
// turns included), runs into rival columns it can beat when they are close, and picks its
// heading among a fan of directions by where each would take it over the next second: clear
// of every rival column at least as tall as its own count, of the walls and of the platform's
// edges. It reads the scene, never touches it, and draws no random numbers, so it leaves a run
// as deterministic as it found it.
class Autopilot : public eng::Component {
public:
    static constexpr float START_DELAY_SECONDS = 0.5f;     // before tapping the start panel
    static constexpr float OUTCOME_DELAY_SECONDS = 1.5f;  // the panel shows this long before the tap
    static constexpr float DANGER_RADIUS = 1.6f;          // world units kept from a column it cannot beat
    static constexpr float ATTACK_RADIUS = 9.0f;          // how near a beatable column draws it
    static constexpr float EDGE_MARGIN = 1.2f;            // world units from the platform's edge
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

    // Where the player stands and how it can move, read once a frame.
    struct Motion {
        glm::vec2 position{0.0f};
        glm::vec2 heading{0.0f, 1.0f};
        float speed = 0.0f;     // world units per second
        float turnRate = 0.0f;  // radians per second
        int count = 0;          // the player's columns
    };
    // A rival column the player must not touch, and how fast its owner moves it.
    struct Hazard {
        glm::vec2 position;
        glm::vec2 velocity;
        float radius;  // kept clear of it
    };
    // A wall's footprint, widened by what the player keeps from it.
    struct Box {
        glm::vec2 low;
        glm::vec2 high;
    };

    // A thumb that lands on `pixel`, for a tap.
    eng::ScriptedThumb TapAt(glm::vec2 pixel);
    void Steer();
    Motion ReadMotion() const;
    void FindHazards(const Motion& motion);
    void FindWalls();
    // Seconds to reach `to`, turning first; a point inside a turning circle needs a loop more.
    static float TripSeconds(const Motion& motion, glm::vec2 to);
    // Whether `point` lies within `scale` times the berth of any hazard.
    bool NearHazard(glm::vec2 point, float scale) const;
    void ChooseBrick(const Motion& motion);
    // The chosen brick still lies on the platform in the same life.
    bool TargetStillThere() const;
    std::optional<glm::vec2> ChooseAttack(const Motion& motion) const;
    // The direction of the fan that best serves `wanted` while keeping clear of trouble.
    glm::vec2 ChooseHeading(const Motion& motion, glm::vec2 wanted) const;

    eng::ScriptedInput* _script = nullptr;
    LevelScene _level;
    glm::vec2 _halfPlatform{0.0f};
    Phase _phase = Phase::WaitingToStart;
    double _phaseSeconds = 0.0;  // unscaled time the phase began
    int _startedFrames = 0;
    std::optional<eng::ScriptedThumb> _tapThumb;
    std::optional<eng::ScriptedThumb> _stickThumb;
    std::optional<glm::vec2> _pushed;  // the stick's last push
    std::array<eng::Ref<eng::Collider>, 512> _found;
    std::array<glm::vec2, 512> _ownBricks;
    int _searchCountdown = 0;  // frames until the next brick search
    eng::Ref<Brick> _brickTarget;
    unsigned _brickTargetLife = 0;
    std::function<bool()> _workshopVisit;
    std::array<Hazard, 256> _hazards;
    int _hazardCount = 0;
    std::vector<Box> _walls;  // found once, at the first steering frame
    // Each rival's position at the last steering frame, for its velocity: a rival pressed
    // against a wall goes nowhere, whatever its heading says.
    std::array<std::optional<glm::vec2>, 16> _rivalsLastSeen;
    std::array<glm::vec2, 16> _rivalVelocities{};
    bool _wallsFound = false;
};

}  // namespace game
