#include "game/foundation/PoolPattern.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/Defs.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "tests/support/HeadlessTest.h"

namespace {

class Pooled : public game::BaseComponent {};
class OtherKind : public game::BaseComponent {};

class PoolTest : public test::HeadlessTest {
protected:
    eng::Prefab _brick{"Brick", [](eng::SceneObject& root) { root.AddComponent<Pooled>(); }};
    eng::Prefab _holder{"Holder", [](eng::SceneObject& root) { root.AddComponent<Pooled>(); }};

    void SetUp() override {
        // The base set-up comes first, because loading a scene needs the headless engine in place.
        HeadlessTest::SetUp();
        LoadScene([](eng::Scene& scene) { scene.CreateObject("Parent"); });
    }
    // Looks the object up by name on each call, so it works only while the scene from SetUp is the
    // active one.
    static eng::Node& Parent() {
        return eng::SceneManager::ActiveScene().FindObjectByName("Parent")->GetNode();
    }
};

TEST_F(PoolTest, AnEmptyPoolMakesCopiesOnDemandNamedWithACounter) {
    game::PoolPattern pool(_brick, 0, 0);
    const eng::Ref<game::BaseComponent> first = pool.Pull();
    const eng::Ref<game::BaseComponent> second = pool.Pull();
    EXPECT_EQ(first->Name(), "Brick(Clone)0");
    EXPECT_EQ(second->Name(), "Brick(Clone)1");
    pool.Push(first);
    EXPECT_EQ(pool.Pull().Get(), first.Get());  // reused, not renamed
    EXPECT_EQ(first->Name(), "Brick(Clone)0");
    // The first copy is out again, so the pool is empty and makes a third. The counter follows
    // copies made and not pulls, which gives 2 after 0 and 1.
    EXPECT_EQ(pool.Pull()->Name(), "Brick(Clone)2");
}

TEST_F(PoolTest, TheLastGivenBackIsTakenFirstAndEachSideHasItsState) {
    game::PoolPattern pool(_brick, 0, 0);
    const eng::Ref<game::BaseComponent> a = pool.Pull();
    const eng::Ref<game::BaseComponent> b = pool.Pull();
    // Both copies get a parent so that the checks after Push can show that it was taken away.
    a->GetNode().SetParent(&Parent());
    b->GetNode().SetParent(&Parent());
    a->GetNode().SetPosition({1.0f, 2.0f, 3.0f});

    pool.Push(a);
    pool.Push(b);
    for (const eng::Ref<game::BaseComponent>& given : {a, b}) {
        EXPECT_FALSE(given->GetSceneObject().ActiveSelf());
        EXPECT_EQ(given->GetNode().Parent(), nullptr);
        EXPECT_EQ(given->GetSceneObject().HideFlags(), 1);
    }
    EXPECT_EQ(a->GetNode().Position(), glm::vec3(1.0f, 2.0f, 3.0f));  // the world placement is kept

    const eng::Ref<game::BaseComponent> takenFirst = pool.Pull();
    EXPECT_EQ(takenFirst.Get(), b.Get());
    EXPECT_TRUE(takenFirst->GetSceneObject().ActiveSelf());
    EXPECT_EQ(takenFirst->GetNode().Parent(), nullptr);
    EXPECT_EQ(pool.Pull().Get(), a.Get());
}

TEST_F(PoolTest, CopiesMadeUpFrontRestHiddenAndComeOutLastMadeFirst) {
    game::PoolPattern pool(_brick, 3, 0);
    // The list is in creation order: index 0 is the parent and 1 to 3 are the copies. Pulling
    // therefore gives rest[3] and then rest[2].
    const auto rest = eng::SceneManager::ActiveScene().Objects();
    ASSERT_EQ(rest.size(), 4u);  // the parent and three copies
    for (size_t i = 1; i < rest.size(); ++i) {
        EXPECT_EQ(rest[i]->Name(), "Brick(Clone)");
        EXPECT_FALSE(rest[i]->ActiveSelf());
        EXPECT_EQ(rest[i]->HideFlags(), 1);
    }
    EXPECT_EQ(&pool.Pull()->GetSceneObject(), rest[3]);
    EXPECT_EQ(&pool.Pull()->GetSceneObject(), rest[2]);
}

// Taken oldest first, copies made up front rank by instance id as if each had been made when it
// was first taken; one given back is still taken before them, as from a pool made on demand.
TEST_F(PoolTest, CopiesMadeUpFrontOldestFirstComeOutInTheOrderTheyWereMade) {
    game::PoolPattern pool(_brick, 3, 0, true);
    const auto rest = eng::SceneManager::ActiveScene().Objects();
    ASSERT_EQ(rest.size(), 4u);
    const eng::Ref<game::BaseComponent> first = pool.Pull();
    EXPECT_EQ(&first->GetSceneObject(), rest[1]);
    pool.Push(first);
    EXPECT_EQ(pool.Pull().Get(), first.Get());
    EXPECT_EQ(&pool.Pull()->GetSceneObject(), rest[2]);
    EXPECT_EQ(&pool.Pull()->GetSceneObject(), rest[3]);
    EXPECT_EQ(pool.Pull()->Name(), "Brick(Clone)0");
}

TEST_F(PoolTest, TheTakenCountIsTheCopiesOutWhereverTheyWereMade) {
    game::PoolPattern pool(_brick, 2, 0);
    EXPECT_EQ(pool.TakenCount(), 0);
    const eng::Ref<game::BaseComponent> a = pool.Pull();
    const eng::Ref<game::BaseComponent> b = pool.Pull();
    const eng::Ref<game::BaseComponent> madeOnDemand = pool.Pull();
    EXPECT_EQ(pool.TakenCount(), 3);
    pool.Push(madeOnDemand);
    pool.Push(a);
    EXPECT_EQ(pool.TakenCount(), 1);
}

TEST_F(PoolTest, ATypedTakeOfTheWrongKindIsAnInvalidCast) {
    game::PoolPattern pool(_brick, 1, 0);
    EXPECT_THROW(pool.Pull<OtherKind>(), eng::InvalidCastError);
    // The failed cast leaves the pool usable for a take of the right type.
    EXPECT_TRUE(pool.Pull<Pooled>());
}

TEST_F(PoolTest, TheManagerReachesTwoPoolsByIdAndFailsOnAnyOther) {
    eng::Ref<game::PoolManager> manager;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& object = scene.CreateObject("PoolManager");
        game::Pool& bricks = object.AddComponent<game::Pool>();
        bricks.SetObj(_brick);
        game::Pool& holders = object.AddComponent<game::Pool>();
        holders.SetObj(_holder);
        // Two holders are made up front, so the spawned one is named without a counter. The brick
        // pool has no count set and makes its first copy on demand, hence the 0 in its name.
        holders.SetItemCount(2);
        manager = object.AddComponent<game::PoolManager>();
        manager->brickPool = bricks;
        manager->brickLineHeadPool = holders;
    });
    const eng::Ref<game::BaseComponent> brick = manager->SpawnItem(game::Defs::POOL_BRICK);
    EXPECT_EQ(brick->Name(), "Brick(Clone)0");
    EXPECT_EQ(manager->SpawnItem(game::Defs::POOL_BRICK_HOLDER)->Name(), "Holder(Clone)");
    manager->DeSpawnItem(game::Defs::POOL_BRICK, brick);
    // Pulling from the pool itself proves that the manager gave the brick back to that pool and
    // not to the other.
    EXPECT_EQ(manager->brickPool->pool.Pull().Get(), brick.Get());

    // An id that matches neither pool fails in both directions, taking and giving back.
    EXPECT_THROW(manager->SpawnItem("CoinPool"), eng::NullReferenceError);
    EXPECT_THROW(manager->DeSpawnItem("brickpool", brick), eng::NullReferenceError);
}

}  // namespace
