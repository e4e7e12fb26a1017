#pragma once

#include "game/foundation/BaseComponent.h"

namespace game {

// Runs its character straight ahead along the node's forward axis while the match is on. The
// node is moved directly, not through its body: characters change course only by turning. The
// body is there to be stopped by walls and to report contacts, so whatever velocity a contact
// gives it is taken away before the next physics step; kept, it would carry the character off
// on its own, through walls and out of the arena.
class Mover : public BaseComponent {
public:
    // Scene data, in world units per second.
    float Speed() const { return _speed; }
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }

protected:
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void MoveForward();

    float _speed = 0.0f;  // world units per second, along the node's forward
};

}  // namespace game
