#include "engine/physics/PhysicsSystem.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/BulletHeap.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace eng {

PhysicsSystem::PhysicsSystem() {
    _layerNames[LayerMask::DEFAULT_LAYER] = "Default";
    _layerNames[LayerMask::COLLISION_IGNORE_LAYER] = "CollisionIgnore";
}

PhysicsSystem::~PhysicsSystem() {
    detail::BulletHeap::Release();
}

void PhysicsSystem::OnFixedStep() {
    if (PhysicsWorld* world = PhysicsWorld::FindActive())
        world->Step(Time::FixedDeltaTime());
}

void PhysicsSystem::OnSceneLoaded(Scene& scene) {
    for (Scene* loaded : SceneManager::LoadedScenes()) {
        if (loaded != &scene)
            PhysicsWorld::AdoptSurvivors(*loaded);
    }
}

void PhysicsSystem::SetLayersCollide(int layerA, int layerB, bool collide) {
    _matrix.SetCollides(layerA, layerB, collide);
    if (PhysicsWorld* world = PhysicsWorld::FindActive())
        world->OnCollisionMatrixChanged();
}

}  // namespace eng
