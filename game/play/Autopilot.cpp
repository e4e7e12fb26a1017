#include "game/play/Autopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/PortableMath.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"

namespace game {
namespace {

constexpr float RETAP_SECONDS = 1.0f;                // a start tap that started nothing is tried again
constexpr int SETTLE_FRAMES = 10;                    // after the start, before the thumb lands on the stick
constexpr glm::vec2 STICK_PRESS_SCREEN{0.5f, 0.3f};  // of the screen: below the timer and the board

}  // namespace

void Autopilot::Drive(eng::ScriptedInput& script, const LevelScene& level, glm::vec2 platformSize) {
    _script = &script;
    _level = level;
    _course.SetLevel(level, platformSize);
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
    const glm::vec2 screen(static_cast<float>(eng::Screen::Width()),
                           static_cast<float>(eng::Screen::Height()));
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
            _stickThumb.emplace(
                *_script, eng::ScriptedThumb::Settings{.pressPosition = screen * STICK_PRESS_SCREEN,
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
            const eng::Ref<eng::RectTransform> rect =
                button->GetSceneObject().GetComponent<eng::RectTransform>();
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

void Autopilot::Steer() {
    const std::optional<glm::vec2> direction = _course.Choose(_pushed);
    if (!direction)
        return;
    if (_pushed && glm::dot(*_pushed, *direction) > eng::PortableMath::Cos(glm::radians(REPUSH_DEGREES)))
        return;
    _pushed = direction;
    _stickThumb->Push(*direction);
}

}  // namespace game
