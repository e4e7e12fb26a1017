#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace test {

// Writes every contact or press moment it receives into a shared list as
// "<object>.OnTriggerEnter(<other object>)", "<object>.OnCollisionEnter(<other object>)" or
// "<object>.OnPointerDown", and keeps the collisions for a closer look.
class ContactRecorder : public eng::Component {
public:
    // A collision as received, with copies of its points, which live only as long as the call.
    struct Hit {
        eng::Ref<eng::SceneObject> sceneObject;
        std::vector<eng::ContactPoint> contacts;
    };

    explicit ContactRecorder(std::vector<std::string>& calls) : _calls(&calls) {}

    std::vector<Hit> collisions;

protected:
    void OnTriggerEnter(eng::Collider& other) override {
        _calls->push_back(Name() + ".OnTriggerEnter(" + other.Name() + ")");
    }
    void OnCollisionEnter(const eng::Collision& collision) override {
        _calls->push_back(Name() + ".OnCollisionEnter(" + collision.collider->Name() + ")");
        collisions.push_back({collision.sceneObject, {collision.contacts.begin(), collision.contacts.end()}});
    }
    void OnPointerDown() override { _calls->push_back(Name() + ".OnPointerDown"); }

private:
    std::vector<std::string>* _calls;
};

}  // namespace test
