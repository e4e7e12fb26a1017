#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/controls/IControl.h"

namespace game {

// Holds the control scheme of its object. The scheme runs by itself through its press moments;
// nothing in the game calls it through here.
class ControlManager : public eng::Component {
public:
    // The scheme found at creation; null when there was none or it has been destroyed.
    IControl* Control() const { return dynamic_cast<IControl*>(_control.Get()); }

protected:
    void OnCreate() override;

private:
    // Held as a component so that a destroyed scheme reads as absent.
    eng::Ref<eng::Component> _control;
};

}  // namespace game
