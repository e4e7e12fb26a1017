#pragma once

#include "engine/core/Ref.h"
#include "game/flow/UiItem.h"

namespace eng {
class Button;
}

namespace game {

// A UI item that routes its button's clicks to OnClick while it is enabled. Subclasses
// override OnClick and call the base first. Enabling one that has no button on its object or
// below it throws NullReferenceError.
class UiButton : public UiItem {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    // The cached button; when absent, the first button on this object or its descendants.
    eng::Ref<eng::Button> Button() const;
    void SetButton(eng::Ref<eng::Button> button);

    virtual void OnClick() {}

private:
    mutable eng::Ref<eng::Button> _button;
};

}  // namespace game
