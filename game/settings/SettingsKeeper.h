#pragma once

#include "engine/core/Component.h"

namespace game {

// One in every scene: applies the player's stored settings as the scene is created, and turns
// the sound on or off at the M key, the same setting as the panels' toggle.
class SettingsKeeper : public eng::Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace game
