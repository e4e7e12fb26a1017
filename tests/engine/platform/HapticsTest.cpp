#include "engine/platform/Haptics.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/HeadlessTest.h"

namespace {

using eng::HapticKind;
using eng::Haptics;

class CountingDevice : public eng::IHapticsDevice {
public:
    // The counter belongs to the test, because the device is handed over to Haptics and the count
    // must still be readable after the device is gone.
    explicit CountingDevice(int& plays) : _plays(&plays) {}
    void Play(HapticKind /*kind*/) override { ++*_plays; }

private:
    int* _plays;
};

using HapticsTest = test::HeadlessTest;

TEST_F(HapticsTest, TheRecorderKeepsEachKindWithItsFrame) {
    Haptics::Play(HapticKind::Light);
    Frames(2);
    Haptics::Play(HapticKind::Success);
    Haptics::Play(HapticKind::Rigid);
    const std::vector<eng::HapticRecord>& recorded = Haptics::Recorded();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].kind, HapticKind::Light);
    EXPECT_EQ(recorded[0].frame, 0);
    EXPECT_EQ(recorded[1].kind, HapticKind::Success);
    EXPECT_EQ(recorded[1].frame, 2);
    EXPECT_EQ(recorded[2].kind, HapticKind::Rigid);
    Haptics::ClearRecorded();
    EXPECT_TRUE(Haptics::Recorded().empty());
}

TEST_F(HapticsTest, AnInstalledDeviceTakesTheRequestsUntilReset) {
    int plays = 0;
    Haptics::SetDevice(std::make_unique<CountingDevice>(plays));
    Haptics::Play(HapticKind::Light);
    EXPECT_EQ(plays, 1);
    // An installed device replaces the recorder rather than adding to it.
    EXPECT_TRUE(Haptics::Recorded().empty());

    eng::Engine::Reset();
    Haptics::Play(HapticKind::Rigid);
    // Still 1: the request after the reset went to the recorder and not to the old device.
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Haptics::Recorded().size(), 1u);
}

TEST_F(HapticsTest, SwitchedOffNothingReachesTheDeviceOrItsListeners) {
    std::vector<HapticKind> felt;
    Haptics::onPlayed.Add([&felt](HapticKind kind) { felt.push_back(kind); });
    Haptics::Play(HapticKind::Success);
    Haptics::SetEnabled(false);
    Haptics::Play(HapticKind::Rigid);
    EXPECT_FALSE(Haptics::Enabled());
    Haptics::SetEnabled(true);
    Haptics::Play(HapticKind::Light);
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::Success, HapticKind::Light}));
    ASSERT_EQ(Haptics::Recorded().size(), 2u);
    EXPECT_EQ(Haptics::Recorded()[1].kind, HapticKind::Light);
    EXPECT_STREQ(eng::HapticKindName(HapticKind::Rigid), "rigid");

    eng::Engine::Reset();
    EXPECT_TRUE(Haptics::Enabled());
}

}  // namespace
