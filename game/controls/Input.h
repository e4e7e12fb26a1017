#pragma once

#include "game/foundation/BaseComponent.h"

namespace game {

// Turns the engine's pointer into four press moments, dispatched once a frame to the handlers
// below: the first touch on phones, the left mouse button elsewhere. The two paths differ on
// purpose: a still finger gives OnTapHoldAndNotMove while a held mouse button always gives
// OnTapHold, and a cancelled touch ends without OnTapUp. No press state is kept here; each
// frame is read from the engine's state of that frame.
class Input : public BaseComponent {
public:
    // True when the pointer is over a raycast target of the current event system; false
    // without one.
    static bool TouchOnUI();

protected:
    // The platform is read on the first frame.
    void OnStart() override;
    void OnUpdate() override;

    // The pointer went down this frame; runs the UI hit test, whose answer no scheme uses yet.
    virtual void OnTapDown();
    // Down and moved (touch) or held (mouse).
    virtual void OnTapHold() = 0;
    // Down and still (touch only).
    virtual void OnTapHoldAndNotMove() = 0;
    // Released this frame.
    virtual void OnTapUp() = 0;

private:
    // Phones use the touch path with multi-touch off, so a second finger is never seen.
    void TouchSettings();
    // The frame's dispatch; the control schemes' own GetInput is a different operation.
    void GetInput();
    void TouchControl();
    void MouseControl();
    bool _isTouchScreen = false;
};

}  // namespace game
