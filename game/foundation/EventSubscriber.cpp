/*
 * Forwards enabling and disabling to the subscription methods, so overrides must call these
 * versions.
 */
#include "game/foundation/EventSubscriber.h"

namespace game {

void EventSubscriber::OnEnable() {
    SubscribeEvent();
}

void EventSubscriber::OnDisable() {
    UnsubscribeEvent();
}

}  // namespace game
