#include "game/play/Autopilot.h"

#include <cmath>
#include <span>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/GameManager.h"

namespace game {
namespace {

constexpr float RETAP_SECONDS = 1.0f;       // a start tap that started nothing is tried again
constexpr int SETTLE_FRAMES = 10;           // after the start, before the thumb lands on the stick
constexpr int SEARCH_PERIOD_FRAMES = 6;     // frames between two brick searches
constexpr float FIRST_SEARCH_RADIUS = 6.0f;  // world units; doubled until a brick turns up
constexpr float LAST_SEARCH_RADIUS = 96.0f;
constexpr float TALLER_RIVAL_RADIUS = 5.0f;  // keeps this far from a rival that outnumbers it
constexpr float AVOID_WEIGHT = 3.0f;
constexpr float EDGE_WEIGHT = 2.0f;
constexpr glm::vec2 STICK_PRESS_SCREEN{0.5f, 0.3f};  // of the screen: below the timer and the board

glm::vec2 Flat(glm::vec3 v) {
    return {v.x, v.z};
}

// A push away from `from`, growing from 0 at `radius` to large close by.
glm::vec2 Away(glm::vec2 position, glm::vec2 from, float radius) {
    const glm::vec2 offset = position - from;
    const float distance = glm::length(offset);
    if (distance >= radius)
        return glm::vec2(0.0f);
    if (distance < 1e-3f)
        return {1.0f, 0.0f};
    return offset / distance * (radius / distance - 1.0f);
}

}  // namespace

void Autopilot::Drive(eng::ScriptedInput& script, const LevelScene& level, glm::vec2 platformSize) {
    _script = &script;
    _level = level;
    _halfPlatform = platformSize * 0.5f;
}

eng::ScriptedThumb Autopilot::TapAt(glm::vec2 pixel) {
    return eng::ScriptedThumb(*_script, {.pressPosition = pixel, .reachPixels = 0.0f});
}

void Autopilot::OnStart() {
    _phaseSeconds = eng::Time::UnscaledSecondsPrecise();
}

void Autopilot::OnUpdate() {
    if (!_script)
        return;
    const double now = eng::Time::UnscaledSecondsPrecise();
    const glm::vec2 screen(static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()));
    const bool decided = (_level.ui.winPanel && _level.ui.winPanel->ActiveSelf()) ||
                         (_level.ui.losePanel && _level.ui.losePanel->ActiveSelf());
    switch (_phase) {
        case Phase::WaitingToStart:
            if (now - _phaseSeconds < START_DELAY_SECONDS)
                return;
            if (_workshopVisit && _level.ui.workshopButton && _workshopVisit()) {
                const eng::Ref<eng::RectTransform> rect =
                    _level.ui.workshopButton->GetSceneObject().GetComponent<eng::RectTransform>();
                _tapThumb.emplace(TapAt(rect->ScreenRect().Center()));
                _tapThumb->Press();
                _tapThumb->Lift();
                _phase = Phase::Done;
                return;
            }
            _tapThumb.emplace(TapAt(screen * 0.5f));
            _tapThumb->Press();
            _tapThumb->Lift();
            _phase = Phase::Starting;
            _phaseSeconds = now;
            return;
        case Phase::Starting:
            if (!_level.gameManager->isGameStarted) {
                if (now - _phaseSeconds >= RETAP_SECONDS) {
                    _phase = Phase::WaitingToStart;
                    _phaseSeconds = now;
                }
                return;
            }
            if (++_startedFrames < SETTLE_FRAMES)
                return;
            _stickThumb.emplace(*_script, eng::ScriptedThumb::Settings{
                                              .pressPosition = screen * STICK_PRESS_SCREEN,
                                              .reachPixels = _level.ui.joystick->RadiusPixels()});
            _stickThumb->Press();
            _phase = Phase::Steering;
            return;
        case Phase::Steering:
            if (decided) {
                _stickThumb->Lift();
                _phase = Phase::Outcome;
                _phaseSeconds = now;
                return;
            }
            Steer();
            return;
        case Phase::Outcome: {
            if (now - _phaseSeconds < OUTCOME_DELAY_SECONDS)
                return;
            const bool won = _level.ui.winPanel && _level.ui.winPanel->ActiveSelf();
            const eng::Ref<eng::Button> button = won ? _level.ui.nextButton : _level.ui.retryButton;
            const eng::Ref<eng::RectTransform> rect = button->GetSceneObject().GetComponent<eng::RectTransform>();
            _tapThumb.emplace(TapAt(rect->ScreenRect().Center()));
            _tapThumb->Press();
            _tapThumb->Lift();
            _phase = Phase::Done;
            return;
        }
        case Phase::Done:
            return;
    }
}

std::optional<glm::vec3> Autopilot::NearestOwnBrick(glm::vec3 from) {
    const eng::Ref<PlayerDataSo> identity = _level.player.brickManager->PlayerDataSo();
    for (float radius = FIRST_SEARCH_RADIUS; radius <= LAST_SEARCH_RADIUS; radius *= 2.0f) {
        const int stored = eng::Physics::OverlapSphere(from, radius, std::span<eng::Ref<eng::Collider>>(_found),
                                                       eng::LayerMask::Of(eng::LayerMask::DEFAULT_LAYER));
        std::optional<glm::vec3> nearest;
        float nearestDistance = 0.0f;
        for (int i = 0; i < stored; ++i) {
            const eng::Ref<Brick> brick = _found[static_cast<size_t>(i)]->GetSceneObject().GetComponent<Brick>();
            if (!brick || brick->PlayerDataSo() != identity)
                continue;
            const glm::vec3 position = brick->GetNode().Position();
            const float distance = glm::distance(Flat(position), Flat(from));
            if (!nearest || distance < nearestDistance) {
                nearest = position;
                nearestDistance = distance;
            }
        }
        if (nearest)
            return nearest;
    }
    return std::nullopt;
}

void Autopilot::Steer() {
    if (!_level.player.root || !_level.player.root->ActiveInHierarchy())
        return;
    const glm::vec3 position3 = _level.player.root->GetNode().Position();
    const glm::vec2 position = Flat(position3);
    const int count = _level.player.brickManager->CurrentBrickCount();

    if (--_searchCountdown <= 0) {
        _searchCountdown = SEARCH_PERIOD_FRAMES;
        _brickTarget = NearestOwnBrick(position3);
    }

    glm::vec2 avoid(0.0f);
    std::optional<glm::vec2> attack;
    int attackHeight = 0;
    for (const ArenaKit::Character& rival : _level.rivals) {
        if (!rival.root || !rival.root->ActiveInHierarchy() || !rival.brickManager)
            continue;
        const BrickManager& stack = *rival.brickManager;
        if (stack.CurrentBrickCount() > count)
            avoid += Away(position, Flat(rival.root->GetNode().Position()), TALLER_RIVAL_RADIUS);
        for (const eng::Ref<BrickLineHead>& column : stack.BrickLineHeads()) {
            if (!column)
                continue;
            const int height = column->BrickCount();
            const glm::vec2 at = Flat(column->GetNode().Position());
            if (height >= count) {
                avoid += Away(position, at, DANGER_RADIUS);
            } else if (height > attackHeight && glm::distance(at, position) < ATTACK_RADIUS) {
                attack = at;
                attackHeight = height;
            }
        }
    }

    glm::vec2 goal(0.0f);
    if (attack) {
        goal = *attack;
    } else if (_brickTarget) {
        goal = Flat(*_brickTarget);
    }
    glm::vec2 direction = goal - position;
    const float length = glm::length(direction);
    direction = length > 1e-3f ? direction / length : glm::vec2(0.0f);
    direction += avoid * AVOID_WEIGHT;
    for (int axis = 0; axis < 2; ++axis) {
        const float limit = _halfPlatform[axis] - EDGE_MARGIN;
        const float beyond = std::abs(position[axis]) - limit;
        if (beyond > 0.0f)
            direction[axis] -= std::copysign(EDGE_WEIGHT * beyond / EDGE_MARGIN, position[axis]);
    }
    if (glm::length(direction) < 1e-3f)
        return;
    direction = glm::normalize(direction);
    if (_pushed && glm::dot(*_pushed, direction) > std::cos(glm::radians(REPUSH_DEGREES)))
        return;
    _pushed = direction;
    _stickThumb->Push(direction);
}

}  // namespace game
