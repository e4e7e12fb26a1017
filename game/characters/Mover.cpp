#include "game/characters/Mover.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"

namespace game {

void Mover::OnUpdate() {
    if (GameManager::Instance().isGameStarted)
        MoveForward();
}

void Mover::MoveForward() {
    eng::Node& node = GetNode();
    node.SetPosition(node.Position() + node.Forward() * (eng::Time::DeltaTime() * _speed));
}

}  // namespace game
