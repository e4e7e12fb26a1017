/*
 * Checks the two components that report to outside services, the analytics reporter and the social
 * SDK starter. Each test places them in small scenes, switches between the scenes, and then reads
 * the recorded events, the activation count or the log. The reporter goes with its scene and marks
 * both ends, while the starter outlives its scene.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/SocialSdk.h"
#include "game/flow/AnalyticsReporter.h"
#include "game/flow/SocialSdkStarter.h"
#include "tests/support/HeadlessTest.h"

namespace {

using SdkHooksTest = test::HeadlessTest;

// Turns each event into its name and whole-number value, so a whole sequence can be compared at
// once; the cast drops any fraction.
std::vector<std::string> EventLines() {
    std::vector<std::string> lines;
    for (const eng::AnalyticsEvent& event : eng::Analytics::Events()) {
        lines.push_back(event.name + " " + std::to_string(static_cast<int>(event.value)));
    }
    return lines;
}

TEST_F(SdkHooksTest, TheReporterMarksItsOwnLifeAndCanReportAnUnlockedLevel) {
    eng::Ref<game::AnalyticsReporter> reporter;
    LoadScenes(
        {[&](eng::Scene& scene) {
             reporter = scene.CreateObject("Analytics").AddComponent<game::AnalyticsReporter>();
         },
         [](eng::Scene& scene) { scene.CreateObject("Analytics").AddComponent<game::AnalyticsReporter>(); }});
    EXPECT_TRUE(eng::Analytics::IsInitialized());
    reporter->OnLevelUnlocked(7.0f);
    // Each load ends the old scene's reporter before the new one starts, also when scene 1
    // replaces itself. The last start has no matching end, because that reporter is still alive.
    eng::SceneManager::LoadScene(1);
    Frames(1);
    eng::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_EQ(EventLines(),
              (std::vector<std::string>{"OnGameStarted 0", "OnLevelUnlocked 7", "OnGameEnded 0",
                                        "OnGameStarted 0", "OnGameEnded 0", "OnGameStarted 0"}));
}

TEST_F(SdkHooksTest, TheStarterSurvivesLoadsAndEachNewOneReportsAnActivation) {
    eng::Ref<game::SocialSdkStarter> first;
    LoadScenes(
        {[&](eng::Scene& scene) {
             first = scene.CreateObject("Social").AddComponent<game::SocialSdkStarter>();
         },
         [](eng::Scene& scene) { scene.CreateObject("Social").AddComponent<game::SocialSdkStarter>(); }});
    EXPECT_EQ(eng::SocialSdk::ActivationCount(), 0);  // reported once the service has started
    Frames(1);
    EXPECT_EQ(eng::SocialSdk::ActivationCount(), 1);

    eng::SceneManager::LoadScene(1);
    Frames(1);
    // The first starter is still there after its scene was replaced, and the one in the new scene
    // adds the second activation.
    EXPECT_TRUE(first);
    EXPECT_EQ(eng::SocialSdk::ActivationCount(), 2);  // at once: the service is up
}

TEST_F(SdkHooksTest, AFailedStartIsOnlyLogged) {
    // Set before the scene is built, so the starter's first attempt already meets the failure.
    eng::SocialSdk::SetInitializationFails(true);
    LoadScene([](eng::Scene& scene) { scene.CreateObject("Social").AddComponent<game::SocialSdkStarter>(); });
    // One frame more than a successful start needs in the test above, so a late activation would
    // show in the count.
    Frames(2);
    EXPECT_EQ(CapturedLines(), std::vector<std::string>{"Failed to Initialize the Mirelink SDK"});
    EXPECT_EQ(eng::SocialSdk::ActivationCount(), 0);
}

}  // namespace
