#pragma once

#include "game/foundation/BaseComponent.h"

namespace game {

// Runs its character straight ahead along the node's forward axis while the match is on. The
// node is moved directly, not through its body: characters change course only by turning.
class Mover : public BaseComponent {
public:
    // Scene data, in world units per second.
    float Speed() const { return _speed; }
    void SetSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }

protected:
    void OnUpdate() override;

private:
    void MoveForward();

    float _speed = 0.0f;
};

}  // namespace game
