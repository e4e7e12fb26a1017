/*
 * Checks the application's state and the messages it sends to components: pause, focus and quit. A
 * recorder component in a loaded scene writes the calls it gets to a list, which the tests compare
 * in order. Pause and focus are sent at once, without a frame running.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::Application;

class ApplicationTest : public test::HeadlessTest {
protected:
    std::vector<std::string> calls;

    void SetUp() override {
        HeadlessTest::SetUp();
        LoadScene([this](eng::Scene& scene) {
            scene.CreateObject("A").AddComponent<test::CallRecorder>(calls, "A");
        });
        // The frame lets the component start, and clearing the list afterwards leaves only the
        // messages a test itself causes.
        Frames(1);
        calls.clear();
    }
};

TEST_F(ApplicationTest, PauseAndFocusReachComponentsOncePerChange) {
    Application::Pause(true);
    // Repeating the current state sends nothing, so the list below has four entries for six calls.
    Application::Pause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::Focus(false);
    Application::Focus(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::Focus(true);
    Application::Pause(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnApplicationPause(true)", "A.OnApplicationFocus(false)",
                                               "A.OnApplicationFocus(true)", "A.OnApplicationPause(false)"}));
}

TEST_F(ApplicationTest, QuitIsARequestAndTheLoopSendsTheEvent) {
    // Only sets a flag. Components hear of it when SendQuit is called, which the test does here in
    // place of the loop.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_TRUE(calls.empty());
    Application::SendQuit();
    EXPECT_EQ(calls, std::vector<std::string>{"A.OnApplicationQuit"});
}

TEST_F(ApplicationTest, TheFrameRateIsTheClocksAndResetRestoresTheStart) {
    EXPECT_EQ(Application::Platform(), eng::RuntimePlatform::LinuxPlayer);
    // The application and the clock share one value, so setting it through either shows in the
    // other.
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(eng::Time::TargetFrameRate(), 60);
    eng::Time::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Application::SetPlatform(eng::RuntimePlatform::Android);
    Application::Pause(true);
    Application::Focus(false);
    Application::Quit();

    eng::Engine::Reset();
    EXPECT_EQ(Application::Platform(), eng::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::TargetFrameRate(), -1);
}

}  // namespace
