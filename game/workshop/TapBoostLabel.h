#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class TapManager;

// Shows the tap boost while it lasts ("TAP BOOST x5"), and nothing once it has fallen back to 1.
class TapBoostLabel : public eng::Component {
public:
    void SetTapManager(eng::Ref<TapManager> tapManager) { _tapManager = std::move(tapManager); }
    void SetLabel(eng::Ref<eng::Text> label) { _label = std::move(label); }

protected:
    void OnUpdate() override;

private:
    eng::Ref<TapManager> _tapManager;
    eng::Ref<eng::Text> _label;
    float _shownFactor = 1.0f;
};

}  // namespace game
