#include "game/settings/SettingToggle.h"

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr glm::vec4 ON_GREEN{0.25f, 0.72f, 0.38f, 1.0f};
constexpr glm::vec4 OFF_GREY{0.62f, 0.64f, 0.7f, 1.0f};
constexpr float STATE_OFFSET = 48.0f;  // canvas units from the track's centre

}  // namespace

void SettingToggle::SetParts(eng::Ref<eng::Image> track, eng::Ref<eng::RectTransform> knob,
                             eng::Ref<eng::Text> state) {
    _track = std::move(track);
    _knob = std::move(knob);
    _state = std::move(state);
}

void SettingToggle::SubscribeEvent() {
    UiButton::SubscribeEvent();
    _changedToken = PlayerSettings::onChanged.Add([this](const std::string&, bool) { Show(); });
    Show();
}

void SettingToggle::UnsubscribeEvent() {
    UiButton::UnsubscribeEvent();
    if (_changedToken)
        PlayerSettings::onChanged.Remove(*_changedToken);
    _changedToken.reset();
}

void SettingToggle::OnClick() {
    UiButton::OnClick();
    PlayerSettings::Toggle(_setting);
}

void SettingToggle::Show() {
    const bool on = PlayerSettings::IsOn(_setting);
    if (_track)
        _track->SetColor(on ? ON_GREEN : OFF_GREY);
    if (_knob)
        _knob->SetAnchoredPosition({on ? KNOB_TRAVEL : -KNOB_TRAVEL, 0.0f});
    if (_state) {
        _state->SetText(on ? "ON" : "OFF");
        // On the side the knob left free.
        if (const eng::Ref<eng::RectTransform> rect = _state->GetRectTransform())
            rect->SetAnchoredPosition({on ? -STATE_OFFSET : STATE_OFFSET, 0.0f});
    }
}

}  // namespace game
