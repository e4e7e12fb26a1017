#include "engine/physics/PhysicsSystem.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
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
    // Room in Bullet's heap for every collider of the load in the broadphase at once (its proxy and
    // the two tree nodes its leaf adds), so that a pooled collider's first run takes nothing from
    // the system heap in play; lists that hold as much already, from the last load, stay as they are.
    int colliders = 0;
    for (const SceneObject* object : scene.Objects()) {
        for (const auto& component : object->Components())
            colliders += dynamic_cast<const Collider*>(component.get()) ? 1 : 0;
    }
    detail::BulletHeap::Reserve(sizeof(btDbvtProxy), colliders);
    detail::BulletHeap::Reserve(sizeof(btDbvtNode), 2 * colliders);
    for (Scene* loaded : SceneManager::LoadedScenes()) {
        if (loaded != &scene)
            PhysicsWorld::AdoptSurvivors(*loaded);
    }
}

void PhysicsSystem::SetLayersCollide(int layerA, int layerB, bool collide) {
    _matrix.SetCollides(layerA, layerB, collide);
    // Without a world nothing needs refiling: objects read the matrix when they are added.
    if (PhysicsWorld* world = PhysicsWorld::FindActive())
        world->OnCollisionMatrixChanged();
}

}  // namespace eng
