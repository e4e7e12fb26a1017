/*
 * Advances the node once per frame while the match runs; the velocity reset in the fixed step
 * happens whether or not the match has started.
 */
#include "game/characters/Mover.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameManager.h"

namespace game {

void Mover::OnFixedUpdate() {
    const eng::Ref<eng::Rigidbody> body = Rb();
    if (body && !body->IsKinematic())
        body->SetVelocity(glm::vec3(0.0f));
}

void Mover::OnUpdate() {
    if (GameManager::Instance().isGameStarted)
        MoveForward();
}

void Mover::MoveForward() {
    eng::Node& node = GetNode();
    // At speed 4, a 0.02 s frame moves the node 0.08 units.
    node.SetPosition(node.Position() + node.Forward() * (eng::Time::DeltaTime() * _speed));
}

}  // namespace game
