#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/levels/LevelScene.h"

namespace eng {
class Collider;
}  // namespace eng

namespace game {

class Brick;

// Where the autopilot's player should head this frame. It heads for the pile of the player's
// bricks that pays best for the trip (bricks near each other against the time to get there,
// turns included), runs into rival columns it can beat when they are close, and picks its
// heading among a fan of directions by where each would take it over the next second: clear
// of every rival column at least as tall as its own count, of the walls and of the platform's
// edges. It reads the scene, never touches it, and draws no random numbers.
class CourseChooser {
public:
    static constexpr float DANGER_RADIUS = 1.6f;  // world units kept from a column it cannot beat
    static constexpr float ATTACK_RADIUS = 9.0f;  // how near a beatable column draws it
    static constexpr float EDGE_MARGIN = 1.2f;    // world units from the platform's edge

    // The scene read, kept for the scene's life. `platformSize` is the platform's width (x)
    // and length (z), centred on the origin.
    void SetLevel(const LevelScene& level, glm::vec2 platformSize);
    // Called once a steering frame: the unit direction to push the stick in, or nothing while
    // the player is out of play. `pushed` is the stick's last push, which a new choice must
    // beat by a little.
    std::optional<glm::vec2> Choose(const std::optional<glm::vec2>& pushed);

private:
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
    glm::vec2 ChooseHeading(const Motion& motion, glm::vec2 wanted,
                            const std::optional<glm::vec2>& pushed) const;

    LevelScene _level;
    glm::vec2 _halfPlatform{0.0f};
    std::array<eng::Ref<eng::Collider>, 512> _found;
    std::array<glm::vec2, 512> _ownBricks;
    int _searchCountdown = 0;  // frames until the next brick search
    eng::Ref<Brick> _brickTarget;
    unsigned _brickTargetLife = 0;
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
