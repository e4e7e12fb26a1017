/*
 * Checks a social service whose initialisation completes on a later frame and then runs the
 * callbacks given to it. Callbacks run whether or not initialisation succeeded, so they have to
 * ask for the result themselves, as the component here does before it activates the app.
 */
#include "engine/platform/SocialSdk.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::SocialSdk;

// Starts the service from its first update, as a component of the game would.
class Starter : public eng::Component {
public:
    explicit Starter(std::vector<int64_t>& callbackFrames) : _callbackFrames(&callbackFrames) {}

protected:
    void OnStart() override {
        // The callback runs on a later frame and uses this component, so the component must still
        // exist by then.
        SocialSdk::Initialize([this] {
            _callbackFrames->push_back(eng::Time::FrameCount());
            if (SocialSdk::IsInitialized())
                SocialSdk::ActivateApp();
        });
    }

private:
    std::vector<int64_t>* _callbackFrames;
};

using SocialSdkTest = test::HeadlessTest;

TEST_F(SocialSdkTest, InitialisationFinishesOnTheNextFrameAndCallsBackOnce) {
    std::vector<int64_t> callbackFrames;
    LoadScene([&](eng::Scene& scene) { scene.CreateObject("Sdk").AddComponent<Starter>(callbackFrames); });
    Frames(1);
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_TRUE(callbackFrames.empty());
    Frames(3);
    EXPECT_TRUE(SocialSdk::IsInitialized());
    // Start ran on frame 1 and the callback on frame 2. Three frames have passed since, and the
    // single entry shows it was not called again.
    EXPECT_EQ(callbackFrames, std::vector<int64_t>{2});
    EXPECT_EQ(SocialSdk::ActivationCount(), 1);
}

TEST_F(SocialSdkTest, AFailedInitialisationStillCallsBack) {
    SocialSdk::SetInitializationFails(true);
    int calls = 0;
    SocialSdk::Initialize([&calls] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(SocialSdk::IsInitialized());
}

TEST_F(SocialSdkTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
    int calls = 0;
    // Both callbacks wait for the same frame, and the throwing one comes first, so the second runs
    // only if the error is caught for each callback separately.
    SocialSdk::Initialize([] { throw eng::NullReferenceError(); });
    SocialSdk::Initialize([&calls] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ErrorsContaining("NullReferenceError"), 1);
    EXPECT_EQ(ErrorsContaining("SocialSdk"), 1);
}

TEST_F(SocialSdkTest, ResetForgetsTheServiceState) {
    // A null callback is accepted; the service still initialises.
    SocialSdk::Initialize(nullptr);
    Frames(1);
    SocialSdk::ActivateApp();
    eng::Engine::Reset();
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

}  // namespace
