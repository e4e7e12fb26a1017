#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/ContactRecorder.h"
#include "tests/support/HeadlessTest.h"

namespace test {

// A headless engine whose frames are exactly one physics step long, with a shared list that
// the objects' ContactRecorders write to.
class PhysicsTest : public HeadlessTest {
protected:
    std::vector<std::string> calls;  // outlives the scene, which the fixture tears down

    static void Steps(int count) { eng::Engine::RunFrames(count, eng::Time::FIXED_DELTA_SECONDS); }

    // An object with a ContactRecorder, at a local position.
    eng::SceneObject& Object(eng::Scene& scene, std::string name, glm::vec3 position,
                             eng::Node* parent = nullptr) {
        eng::SceneObject& object = scene.CreateObject(std::move(name), parent);
        object.GetNode().SetLocalPosition(position);
        object.AddComponent<ContactRecorder>(calls);
        return object;
    }

    // A unit trigger box on a kinematic body, as a collectable brick lies on the platform.
    eng::SceneObject& Brick(eng::Scene& scene, std::string name, glm::vec3 position) {
        eng::SceneObject& brick = Object(scene, std::move(name), position);
        brick.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        brick.AddComponent<eng::Rigidbody>(eng::RigidbodySettings{.isKinematic = true});
        return brick;
    }

    // A unit trigger box without a body, moved by setting its node.
    eng::SceneObject& Runner(eng::Scene& scene, std::string name, glm::vec3 position) {
        eng::SceneObject& runner = Object(scene, std::move(name), position);
        runner.AddComponent<eng::BoxCollider>(eng::BoxColliderSettings{.isTrigger = true});
        return runner;
    }
};

}  // namespace test
