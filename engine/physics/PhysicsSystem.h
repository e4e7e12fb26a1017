#pragma once

#include <array>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/LayerMask.h"

namespace eng {

// The physics module's place in the frame: one step of the active scene's world per fixed step
// (presses on colliders are the PressRoutingSystem's). It also holds the project's physics rules
// (layer names and the collision matrix), which therefore start afresh with Engine::Reset.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    // The run's worlds are gone by now: the blocks Bullet freed go back to the system heap.
    ~PhysicsSystem() override;

    void OnFixedStep() override;
    void OnSceneLoaded(Scene& scene) override;

    std::array<std::string, LayerMask::LAYER_COUNT>& LayerNames() { return _layerNames; }
    const CollisionMatrix& Matrix() const { return _matrix; }
    // Changes one rule of the matrix; the active world re-files its objects at its next sync.
    void SetLayersCollide(int layerA, int layerB, bool collide);

private:
    std::array<std::string, LayerMask::LAYER_COUNT> _layerNames;
    CollisionMatrix _matrix;
};

}  // namespace eng
