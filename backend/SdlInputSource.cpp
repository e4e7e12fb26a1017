#include "backend/SdlInputSource.h"

#include <optional>

#include <SDL.h>
#include <glm/common.hpp>

namespace backend {
namespace {

// The range cases add an offset to the first key of a run, so A to Z, Digit1 to Digit9 and F1 to
// F12 must stay consecutive in eng::Key. Scancodes name physical positions, so the keyboard layout
// does not matter. Unlisted keys give no value and are dropped.
std::optional<eng::Key> ToKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<eng::Key>(static_cast<int>(eng::Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<eng::Key>(static_cast<int>(eng::Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<eng::Key>(static_cast<int>(eng::Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL places 0 after 9, outside the run that starts at 1.
        case SDL_SCANCODE_0:
            return eng::Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return eng::Key::Space;
        case SDL_SCANCODE_RETURN:
            return eng::Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return eng::Key::Escape;
        case SDL_SCANCODE_TAB:
            return eng::Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return eng::Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return eng::Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return eng::Key::RightArrow;
        case SDL_SCANCODE_UP:
            return eng::Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return eng::Key::DownArrow;
        case SDL_SCANCODE_LSHIFT:
            return eng::Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return eng::Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return eng::Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return eng::Key::RightControl;
        default:
            return std::nullopt;
    }
}

// SDL counts left, middle, right; here right is 1 and middle is 2.
std::optional<int> ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

void SdlInputSource::SetSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // At least 1 in each direction, so a window reported with no size cannot cause a division by
    // zero in FromPoints.
    _windowPoints = glm::max(windowPoints, glm::ivec2(1));
    _drawablePixels = glm::max(drawablePixels, glm::ivec2(1));
}

glm::vec2 SdlInputSource::FromPoints(float x, float y) const {
    // With an 800 x 600 window on a 1600 x 1200 drawable, the point (100, 50) becomes (200, 1100):
    // doubled, then measured from the bottom.
    const glm::vec2 scale = glm::vec2(_drawablePixels) / glm::vec2(_windowPoints);
    return {x * scale.x, static_cast<float>(_drawablePixels.y) - y * scale.y};
}

void SdlInputSource::Handle(const SDL_Event& event) {
    using Kind = eng::InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                _queued.push_back(
                    {Kind::MouseMove, 0,
                     FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            if (const std::optional<int> button = ToButton(event.button.button)) {
                _queued.push_back(
                    {event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, *button,
                     FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const glm::vec2 position{event.tfinger.x * static_cast<float>(_drawablePixels.x),
                                     (1.0f - event.tfinger.y) * static_cast<float>(_drawablePixels.y)};
            const Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                              : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                           : Kind::TouchMove;
            _queued.push_back({kind, static_cast<int>(event.tfinger.fingerId), position});
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                if (const std::optional<eng::Key> key = ToKey(event.key.keysym.scancode))
                    _queued.push_back({Kind::KeyDown, 0, glm::vec2(0.0f), *key});
            }
            break;
        default:
            break;
    }
}

void SdlInputSource::Poll(std::vector<eng::InputEvent>& events) {
    // Appends, so events already in the caller's list are kept; clearing the queue afterwards
    // delivers each event once.
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

}  // namespace backend
