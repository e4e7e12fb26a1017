/*
 * Checks that loading a scene waits for the end of the frame, removes ordinary objects and keeps
 * survivors with their children. Scenes are registered as builder functions whose position is the
 * build index, and Refs show afterwards which objects are gone.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/support/HeadlessTest.h"

namespace {

using SceneManagerTest = test::HeadlessTest;

TEST_F(SceneManagerTest, LoadIsDeferredAndDestroysAllButSurvivors) {
    eng::Ref<eng::SceneObject> plain;
    eng::Ref<eng::SceneObject> survivor;
    LoadScenes({[&](eng::Scene& scene) {
                    plain = scene.CreateObject("Plain");
                    survivor = scene.CreateObject("Survivor");
                    scene.CreateObject("Child", &survivor->GetNode());
                },
                [](eng::Scene& scene) { scene.CreateObject("Next"); }});
    // Only the survivor is marked; its child is kept through it.
    eng::SceneManager::DontDestroyOnLoad(*survivor);
    EXPECT_EQ(eng::SceneManager::SceneCount(), 2);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 0);

    eng::SceneManager::LoadScene(1);
    EXPECT_TRUE(plain);  // not before the end of the frame
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 0);
    Frames(1);
    EXPECT_FALSE(plain);
    // This one is an ASSERT because the next line dereferences the Ref.
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->GetNode().ChildCount(), 1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneBuildIndex(), 1);
    EXPECT_NE(eng::SceneManager::ActiveScene().FindObjectByName("Next"), nullptr);
}

TEST_F(SceneManagerTest, BadIndexLogsAndLoadsNothing) {
    LoadScene([](eng::Scene& scene) { scene.CreateObject("Only"); });
    eng::SceneManager::LoadScene(5);
    Frames(1);
    EXPECT_EQ(ErrorsContaining("build index 5"), 1);
    // The bad request must leave the current scene untouched, even after the frame in which a load
    // would have happened.
    EXPECT_NE(eng::SceneManager::ActiveScene().FindObjectByName("Only"), nullptr);
}

}  // namespace
