/*
 * Aims pooled route points and sets the hide flag once the base class has finished taking the
 * point from the pool.
 */
#include "game/characters/Point.h"

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
constexpr int HIDDEN_IN_LISTING = 1;
}

void Point::LookAt(const eng::Node& target) {
    GetNode().LookAt(target, {0.0f, 1.0f, 0.0f});
}

void Point::OnGetFromPool() {
    BaseComponent::OnGetFromPool();
    Go()->SetHideFlags(HIDDEN_IN_LISTING);
}

}  // namespace game
