/*
 * Checks how a component finds and caches the parts around it, and when it subscribes to events.
 * Parts opens the protected lookups and plants foreign objects in the caches, while Listener
 * counts the subscribe and unsubscribe calls. The lookups share one rule: a cached part is used
 * while it lives, and an absent or destroyed one is searched for again.
 */
#include "game/foundation/BaseComponent.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessTest.h"

namespace {

class Listener : public game::BaseComponent {
public:
    int subscribes = 0;
    int unsubscribes = 0;

    void SubscribeEvent() override { ++subscribes; }
    void UnsubscribeEvent() override { ++unsubscribes; }
};

// Opens the protected caches to the test.
class Parts : public game::BaseComponent {
public:
    using BaseComponent::Rect;
    using BaseComponent::RendOfObj;
    using BaseComponent::SetRect;
};

using BaseComponentTest = test::HeadlessTest;

TEST_F(BaseComponentTest, RendOfObjFallsBackToAChildAndLooksAgainWhileAbsent) {
    eng::Ref<Parts> withChild;
    eng::Ref<eng::MeshRenderer> childRenderer;
    eng::Ref<Parts> bare;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& parent = scene.CreateObject("Parent");
        withChild = parent.AddComponent<Parts>();
        childRenderer = scene.CreateObject("Child", &parent.GetNode()).AddComponent<eng::MeshRenderer>();
        bare = scene.CreateObject("Bare").AddComponent<Parts>();
    });
    EXPECT_EQ(withChild->RendOfObj().Get(), childRenderer.Get());

    // Finding nothing must not be remembered, or the renderer added next would never be seen.
    EXPECT_FALSE(bare->RendOfObj());
    eng::MeshRenderer& added = bare->GetSceneObject().AddComponent<eng::MeshRenderer>();
    EXPECT_EQ(bare->RendOfObj().Get(), &added);
}

TEST_F(BaseComponentTest, PhysicsPartsAreFoundOnTheSameObjectOnly) {
    eng::Ref<Parts> parts;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& object = scene.CreateObject("Parts");
        parts = object.AddComponent<Parts>();
        object.AddComponent<eng::BoxCollider>();
        // A body on a child must not be picked up, unlike the renderer above, which may come from
        // a child.
        scene.CreateObject("Child", &object.GetNode()).AddComponent<eng::Rigidbody>();
    });
    EXPECT_EQ(parts->Col().Get(), parts->GetComponent<eng::Collider>().Get());
    EXPECT_FALSE(parts->Rb());
    eng::Rigidbody& body = parts->GetSceneObject().AddComponent<eng::Rigidbody>();
    EXPECT_EQ(parts->Rb().Get(), &body);
}

TEST_F(BaseComponentTest, ACachedPartWhoseObjectWasDestroyedIsLookedUpAgain) {
    eng::Ref<Parts> parts;
    eng::Ref<eng::SceneObject> other;
    LoadScene([&](eng::Scene& scene) {
        parts = scene.CreateObject("Parts").AddComponent<Parts>();
        other = scene.CreateObject("Other");
        other->AddComponent<eng::RectTransform>();
    });
    // Both caches now point into another object, as the check on TransformOfObj shows before that
    // object is destroyed.
    parts->SetRect(other->GetComponent<eng::RectTransform>());
    parts->SetTransformOfObj(&other->GetNode());
    EXPECT_EQ(&parts->TransformOfObj(), &other->GetNode());

    eng::RectTransform& own = parts->GetSceneObject().AddComponent<eng::RectTransform>();
    eng::Object::Destroy(*other);
    // Destroy takes effect only as the frame runs, so the caches are stale after this line and not
    // before.
    Frames(1);
    // The search falls back to the component's own object, where a RectTransform was added
    // beforehand for it to find.
    EXPECT_EQ(parts->Rect().Get(), &own);
    EXPECT_EQ(&parts->TransformOfObj(), &parts->GetNode());
    EXPECT_EQ(parts->Go().Get(), &parts->GetSceneObject());
}

TEST_F(BaseComponentTest, DeactivatingAndActivatingUnsubscribesAndSubscribesOnceEach) {
    eng::Ref<Listener> listener;
    LoadScene([&](eng::Scene& scene) { listener = scene.CreateObject("Listener").AddComponent<Listener>(); });
    // Loading the scene already enabled the component once, so the counts start at one subscribe
    // and no unsubscribe.
    EXPECT_EQ(listener->subscribes, 1);
    EXPECT_EQ(listener->unsubscribes, 0);

    listener->GetSceneObject().SetActive(false);
    EXPECT_EQ(listener->unsubscribes, 1);
    listener->GetSceneObject().SetActive(true);
    EXPECT_EQ(listener->subscribes, 2);
    EXPECT_EQ(listener->unsubscribes, 1);
}

}  // namespace
