#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "game/flow/UiButton.h"
#include "game/settings/PlayerSettings.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

// A switch for one of the player's settings: a click turns it over. It shows the stored value
// while enabled, also after a change made elsewhere (the M key): a green track with its knob
// right and "ON", or a grey one with its knob left and "OFF".
class SettingToggle : public UiButton {
public:
    static constexpr float KNOB_TRAVEL = 70.0f;  // canvas units from the centre, either way

    // Scene data.
    void SetSetting(PlayerSettings::Setting setting) { _setting = setting; }
    void SetParts(eng::Ref<eng::Image> track, eng::Ref<eng::RectTransform> knob, eng::Ref<eng::Text> state);
    PlayerSettings::Setting Setting() const { return _setting; }

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnClick() override;

private:
    void Show();

    PlayerSettings::Setting _setting = PlayerSettings::Setting::Sound;
    eng::Ref<eng::Image> _track;
    eng::Ref<eng::RectTransform> _knob;
    eng::Ref<eng::Text> _state;
    std::optional<uint64_t> _changedToken;
};

}  // namespace game
