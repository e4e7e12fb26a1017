#include "engine/render/RenderList.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessTest.h"

namespace {

class RenderListTest : public test::HeadlessTest {
protected:
    // Two of a kind, in creation order; the first is destroyed and must leave the list.
    template <class T>
    void ExpectListed() {
        T& first = eng::SceneObject::Create("First").AddComponent<T>();
        T& second = eng::SceneObject::Create("Second").AddComponent<T>();
        ASSERT_EQ(eng::RenderList::All<T>().size(), 2u);
        EXPECT_EQ(eng::RenderList::All<T>()[0].Get(), &first);
        EXPECT_EQ(eng::RenderList::All<T>()[1].Get(), &second);
        eng::Object::DestroyImmediate(first.GetSceneObject());
        ASSERT_EQ(eng::RenderList::All<T>().size(), 1u);
        EXPECT_EQ(eng::RenderList::All<T>()[0].Get(), &second);
    }
};

TEST_F(RenderListTest, ListsEveryDrawnKindInCreationOrderAndDropsTheDestroyed) {
    ExpectListed<eng::MeshRenderer>();
    ExpectListed<eng::LineRenderer>();
    ExpectListed<eng::ParticleSystem>();
    ExpectListed<eng::BlobShadow>();
    ExpectListed<eng::Light>();
    ExpectListed<eng::Camera>();
}

}  // namespace
