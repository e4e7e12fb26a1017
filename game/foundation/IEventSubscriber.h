#pragma once

namespace game {

// Something that listens to events only while it is enabled: it subscribes when enabled and
// unsubscribes when disabled.
class IEventSubscriber {
public:
    virtual ~IEventSubscriber() = default;
    virtual void SubscribeEvent() = 0;
    virtual void UnsubscribeEvent() = 0;
};

}  // namespace game
