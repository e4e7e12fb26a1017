#pragma once

#include "engine/core/Component.h"
#include "game/foundation/IEventSubscriber.h"

namespace game {

// A component that listens exactly while it is enabled: enabling subscribes, disabling
// unsubscribes, so a deactivated (or pooled) object stops listening and starts again when
// it comes back.
class EventSubscriber : public eng::Component, public IEventSubscriber {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
