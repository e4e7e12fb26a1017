#include "game/foundation/Mediator.h"

namespace game {

void Mediator::Subscribe(const Delegate& /*handler*/, std::type_index /*type*/) {
    throw eng::NotImplementedError();
}

void Mediator::Unsubscribe(const Delegate& /*handler*/, std::type_index /*type*/) {
    throw eng::NotImplementedError();
}

}  // namespace game
