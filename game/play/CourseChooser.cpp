#include "game/play/CourseChooser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/Mover.h"
#include "game/controls/RotateWithJoyStick.h"
#include "game/foundation/Defs.h"

namespace game {
namespace {

constexpr int SEARCH_PERIOD_FRAMES = 6;  // frames between two brick choices

// Choosing bricks: a pile is the own bricks within CLUSTER_RADIUS of one; its worth is its
// size over the trip, plus a fixed ARRIVAL_SECONDS so that a lone brick a step away does not
// outweigh a pile a little further. The target changes only for a choice KEEP_GAIN times better.
constexpr float CLUSTER_RADIUS = 3.0f;
constexpr float ARRIVAL_SECONDS = 0.8f;
constexpr float KEEP_GAIN = 1.8f;
constexpr float REACH = 0.7f;  // world units: a brick this near is as good as collected

// Attacks: only columns reachable within CHASE_SECONDS, and a knock-out is worth more than a cut.
constexpr float CHASE_SECONDS = 2.0f;
constexpr float TALLER_RIVAL_RADIUS = 2.8f;  // world units kept from a rival taller than the player
constexpr float KNOCK_OUT_BONUS = 3.0f;
constexpr float ATTACK_GAIN = 1.5f;  // an attack must pay this much more than the brick trip

// The fan of headings and how far ahead each is judged.
constexpr int HEADINGS = 36;
constexpr int LOOKAHEAD_STEPS = 10;
constexpr float SWITCH_COST = 0.3f;
constexpr float LOOKAHEAD_SECONDS = 1.0f;
constexpr float HAZARD_WEIGHT = 12.0f;
constexpr float EDGE_WEIGHT = 4.0f;
constexpr float WALL_WEIGHT = 6.0f;
// World units kept between the player's middle and a wall: more from a player wall, whose touch
// turns the player back towards the middle out of the stick's hands.
constexpr float WALL_CLEARANCE = 0.6f;
constexpr float PLAYER_WALL_CLEARANCE = 1.0f;

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Unsigned angle between two unit vectors, in radians.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    return eng::PortableMath::Acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

// How far `point` lies inside the box from `low` to `high`; 0 outside.
float Depth(glm::vec2 point, glm::vec2 low, glm::vec2 high) {
    const float dx = std::min(point.x - low.x, high.x - point.x);
    const float dz = std::min(point.y - low.y, high.y - point.y);
    return std::max(0.0f, std::min(dx, dz));
}

}  // namespace

void CourseChooser::SetLevel(const LevelScene& level, glm::vec2 platformSize) {
    _level = level;
    _halfPlatform = platformSize * 0.5f;
}

CourseChooser::Motion CourseChooser::ReadMotion() const {
    Motion motion;
    const eng::Node& root = _level.player.root->GetNode();
    motion.position = Flat(root.Position());
    const glm::vec2 forward = Flat(root.Forward());
    if (glm::length(forward) > 1e-4f)
        motion.heading = glm::normalize(forward);
    motion.speed = _level.player.mover ? _level.player.mover->Speed() : 0.0f;
    const eng::Ref<RotateWithJoyStick> steering = _level.player.root->GetComponent<RotateWithJoyStick>();
    motion.turnRate = steering ? steering->TurnSpeed() : 0.0f;
    motion.count = _level.player.brickManager->CurrentBrickCount();
    return motion;
}

void CourseChooser::FindWalls() {
    _wallsFound = true;
    for (const eng::Ref<eng::BoxCollider>& box :
         eng::SceneManager::ActiveScene().FindObjectsOfType<eng::BoxCollider>()) {
        const eng::SceneObject& object = box->GetSceneObject();
        if (!object.CompareTag(Defs::TAG_WALL_AI) && !object.CompareTag(Defs::TAG_WALL_PLAYER))
            continue;
        const glm::vec2 centre = Flat(box->GetNode().Position() + box->Center());
        const float clearance =
            object.CompareTag(Defs::TAG_WALL_PLAYER) ? PLAYER_WALL_CLEARANCE : WALL_CLEARANCE;
        const glm::vec2 half = Flat(box->Size() * box->GetNode().LossyScale()) * 0.5f + clearance;
        _walls.push_back({centre - half, centre + half});
    }
}

void CourseChooser::FindHazards(const Motion& motion) {
    _hazardCount = 0;
    const float reach = motion.speed * LOOKAHEAD_SECONDS * 2.0f + TALLER_RIVAL_RADIUS;
    const float frameSeconds = eng::Time::DeltaTime();
    for (size_t r = 0; r < _level.rivals.size() && r < _rivalsLastSeen.size(); ++r) {
        const ArenaKit::Character& rival = _level.rivals[r];
        if (!rival.root || !rival.root->ActiveInHierarchy() || !rival.brickManager)
            continue;
        const glm::vec2 at = Flat(rival.root->GetNode().Position());
        glm::vec2 velocity(0.0f);
        if (_rivalsLastSeen[r] && frameSeconds > 0.0f)
            velocity = (at - *_rivalsLastSeen[r]) / frameSeconds;
        _rivalsLastSeen[r] = at;
        _rivalVelocities[r] = velocity;
        const int rivalCount = rival.brickManager->CurrentBrickCount();
        for (const eng::Ref<BrickLineHead>& column : rival.brickManager->BrickLineHeads()) {
            if (!column || column->BrickCount() < motion.count)
                continue;
            const glm::vec2 columnAt = Flat(column->GetNode().Position());
            if (glm::distance(columnAt, motion.position) > reach ||
                _hazardCount == static_cast<int>(_hazards.size()))
                continue;
            // The newest column carries the rival, whose touch cuts the player's trailing
            // columns: a taller rival is given a wider berth.
            const bool carrier = column->BrickCount() == rivalCount && rivalCount > motion.count;
            _hazards[static_cast<size_t>(_hazardCount++)] = {columnAt, velocity,
                                                             carrier ? TALLER_RIVAL_RADIUS : DANGER_RADIUS};
        }
    }
}

float CourseChooser::TripSeconds(const Motion& motion, glm::vec2 to) {
    const glm::vec2 offset = to - motion.position;
    const float distance = glm::length(offset);
    if (distance < REACH || motion.speed <= 0.0f)
        return 0.0f;
    const float turnRate = std::max(motion.turnRate, 1e-3f);
    float seconds = distance / motion.speed + AngleBetween(motion.heading, offset / distance) / turnRate;
    // The centre of the turning circle on the side of the point.
    const float radius = motion.speed / turnRate;
    const glm::vec2 side = Cross(motion.heading, offset) > 0.0f
                               ? glm::vec2(-motion.heading.y, motion.heading.x)
                               : glm::vec2(motion.heading.y, -motion.heading.x);
    if (glm::distance(to, motion.position + side * radius) < radius)
        seconds += std::numbers::pi_v<float> / turnRate;
    return seconds;
}

bool CourseChooser::NearHazard(glm::vec2 point, float scale) const {
    for (int i = 0; i < _hazardCount; ++i) {
        const Hazard& hazard = _hazards[static_cast<size_t>(i)];
        if (glm::distance(hazard.position, point) < hazard.radius * scale)
            return true;
    }
    return false;
}

void CourseChooser::ChooseBrick(const Motion& motion) {
    const eng::Ref<PlayerDataSo> identity = _level.player.brickManager->PlayerDataSo();
    const float radius = glm::length(_halfPlatform) + 1.0f;
    const int stored = eng::Physics::OverlapSphere(
        glm::vec3(0.0f), radius, std::span<eng::Ref<eng::Collider>>(_found), ArenaKit::BRICKS_AND_WALLS);
    int own = 0;
    for (int i = 0; i < stored; ++i) {
        const eng::Ref<Brick> brick = _found[static_cast<size_t>(i)]->GetSceneObject().GetComponent<Brick>();
        if (brick && brick->PlayerDataSo() == identity)
            _ownBricks[static_cast<size_t>(own++)] = Flat(brick->GetNode().Position());
    }
    const auto worth = [&](glm::vec2 at) {
        if (NearHazard(at, 1.0f))
            return 0.0f;
        int pile = 0;
        for (int j = 0; j < own; ++j)
            pile += glm::distance(_ownBricks[static_cast<size_t>(j)], at) < CLUSTER_RADIUS ? 1 : 0;
        return static_cast<float>(pile) / (TripSeconds(motion, at) + ARRIVAL_SECONDS);
    };

    int best = -1;
    float bestWorth = 0.0f;
    for (int i = 0; i < own; ++i) {
        const float value = worth(_ownBricks[static_cast<size_t>(i)]);
        if (value > bestWorth) {
            best = i;
            bestWorth = value;
        }
    }
    const bool keep =
        TargetStillThere() && worth(Flat(_brickTarget->GetNode().Position())) * KEEP_GAIN >= bestWorth;
    if (keep)
        return;
    _brickTarget = {};
    if (best < 0)
        return;
    // The chosen point is found again among the colliders: the brick itself is what is followed.
    for (int i = 0; i < stored; ++i) {
        const eng::Ref<Brick> brick = _found[static_cast<size_t>(i)]->GetSceneObject().GetComponent<Brick>();
        if (brick && brick->PlayerDataSo() == identity &&
            Flat(brick->GetNode().Position()) == _ownBricks[static_cast<size_t>(best)]) {
            _brickTarget = brick;
            _brickTargetLife = brick->Life();
            return;
        }
    }
}

bool CourseChooser::TargetStillThere() const {
    return _brickTarget && _brickTarget->Life() == _brickTargetLife && _brickTarget->Col()->Enabled();
}

std::optional<glm::vec2> CourseChooser::ChooseAttack(const Motion& motion) const {
    if (motion.count == 0)
        return std::nullopt;
    float brickWorth = 0.0f;
    if (TargetStillThere())
        brickWorth = 1.0f / (TripSeconds(motion, Flat(_brickTarget->GetNode().Position())) + ARRIVAL_SECONDS);
    std::optional<glm::vec2> best;
    float bestWorth = brickWorth * ATTACK_GAIN;
    for (size_t r = 0; r < _level.rivals.size() && r < _rivalVelocities.size(); ++r) {
        const ArenaKit::Character& rival = _level.rivals[r];
        if (!rival.root || !rival.root->ActiveInHierarchy() || !rival.brickManager)
            continue;
        const BrickManager& stack = *rival.brickManager;
        const int rivalCount = stack.CurrentBrickCount();
        const glm::vec2 velocity = _rivalVelocities[r];
        for (const eng::Ref<BrickLineHead>& column : stack.BrickLineHeads()) {
            if (!column)
                continue;
            const int height = column->BrickCount();
            if (height >= motion.count)
                continue;
            glm::vec2 at = Flat(column->GetNode().Position());
            if (glm::distance(at, motion.position) > ATTACK_RADIUS)
                continue;
            // Where it will be when the player gets there, roughly.
            at += velocity * (glm::distance(at, motion.position) / std::max(motion.speed, 1e-3f));
            const float seconds = TripSeconds(motion, at);
            if (seconds > CHASE_SECONDS)
                continue;
            // A taller column of the same rival right beside it would knock the player out first.
            if (rivalCount >= motion.count && NearHazard(at, 1.0f))
                continue;
            const float gain = static_cast<float>(height) + (height == rivalCount ? KNOCK_OUT_BONUS : 0.0f);
            const float value = gain / (seconds + ARRIVAL_SECONDS);
            if (value > bestWorth) {
                best = at;
                bestWorth = value;
            }
        }
    }
    return best;
}

glm::vec2 CourseChooser::ChooseHeading(const Motion& motion, glm::vec2 wanted,
                                       const std::optional<glm::vec2>& pushed) const {
    glm::vec2 best = motion.heading;
    float bestCost = 0.0f;
    const float stepSeconds = LOOKAHEAD_SECONDS / static_cast<float>(LOOKAHEAD_STEPS);
    const float turnStep = motion.turnRate * stepSeconds;
    const float headingAngle = eng::PortableMath::Atan2(motion.heading.x, motion.heading.y);
    // The wanted direction itself first, then the fan.
    for (int k = -1; k < HEADINGS; ++k) {
        const float fanAngle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(HEADINGS);
        const glm::vec2 direction =
            k < 0 ? wanted : glm::vec2(eng::PortableMath::Sin(fanAngle), eng::PortableMath::Cos(fanAngle));
        float cost = 1.0f - glm::dot(direction, wanted);
        // Changing the push costs a little, so that two near-equal choices do not take turns
        // and leave the player wobbling straight on between them.
        if (pushed)
            cost += SWITCH_COST * (1.0f - glm::dot(direction, *pushed));
        // The way the player would go: turning at its rate towards the direction, then straight.
        float remaining = eng::PortableMath::Atan2(direction.x, direction.y) - headingAngle;
        remaining = std::remainder(remaining, 2.0f * std::numbers::pi_v<float>);
        float angle = headingAngle;
        glm::vec2 point = motion.position;
        for (int step = 1; step <= LOOKAHEAD_STEPS; ++step) {
            const float turn = std::clamp(remaining, -turnStep, turnStep);
            angle += turn;
            remaining -= turn;
            point += glm::vec2(eng::PortableMath::Sin(angle), eng::PortableMath::Cos(angle)) *
                     (motion.speed * stepSeconds);
            const float t = stepSeconds * static_cast<float>(step);
            const float soon = 1.0f - 0.5f * t / LOOKAHEAD_SECONDS;
            for (int i = 0; i < _hazardCount; ++i) {
                const Hazard& hazard = _hazards[static_cast<size_t>(i)];
                const float distance = glm::distance(point, hazard.position + hazard.velocity * t);
                if (distance < hazard.radius)
                    cost += HAZARD_WEIGHT * soon * (1.5f - distance / hazard.radius);
            }
            for (int axis = 0; axis < 2; ++axis) {
                const float beyond = std::abs(point[axis]) - (_halfPlatform[axis] - EDGE_MARGIN);
                if (beyond > 0.0f)
                    cost += EDGE_WEIGHT * soon * beyond;
            }
            for (const Box& wall : _walls)
                cost += WALL_WEIGHT * soon * Depth(point, wall.low, wall.high);
        }
        if (k < 0 || cost < bestCost) {
            best = direction;
            bestCost = cost;
        }
    }
    return best;
}

std::optional<glm::vec2> CourseChooser::Choose(const std::optional<glm::vec2>& pushed) {
    if (!_level.player.root || !_level.player.root->ActiveInHierarchy())
        return std::nullopt;
    if (!_wallsFound)
        FindWalls();
    const Motion motion = ReadMotion();
    FindHazards(motion);
    // A target collected (by the player or, for a brick of a knocked-out colour, by nobody)
    // or gone back to the pool is replaced at once.
    if (--_searchCountdown <= 0 || (_brickTarget && !TargetStillThere())) {
        _searchCountdown = SEARCH_PERIOD_FRAMES;
        ChooseBrick(motion);
    }

    // With nothing to go for it heads for the middle, where bricks and rivals are.
    glm::vec2 goal(0.0f);
    if (const std::optional<glm::vec2> attack = ChooseAttack(motion)) {
        goal = *attack;
    } else if (TargetStillThere()) {
        goal = Flat(_brickTarget->GetNode().Position());
    }
    const glm::vec2 offset = goal - motion.position;
    glm::vec2 wanted = motion.heading;
    if (glm::length(offset) > 1e-3f) {
        wanted = glm::normalize(offset);
        // A point inside the turning circle on its side cannot be reached by turning towards
        // it (the player would circle it for ever): run on until it falls outside.
        const float radius = motion.speed / std::max(motion.turnRate, 1e-3f);
        const glm::vec2 side = Cross(motion.heading, offset) > 0.0f
                                   ? glm::vec2(-motion.heading.y, motion.heading.x)
                                   : glm::vec2(motion.heading.y, -motion.heading.x);
        if (glm::length(offset) > REACH * 0.5f &&
            glm::distance(goal, motion.position + side * radius) < radius)
            wanted = motion.heading;
    }
    return ChooseHeading(motion, wanted, pushed);
}

}  // namespace game
