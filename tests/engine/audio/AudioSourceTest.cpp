#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;

// Seconds in one frame of Frames, so the half-second clip lasts 30 frames.
constexpr double FRAME = 1.0 / 60.0;

// A half-second clip on one source in a one-object scene.
class AudioSourceTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The samples are silent because the tests look at length and position alone. The clip has
        // to exist before the scene is built, as the source's settings take it by reference.
        clip = AudioClip::Generate("half", 0.5, 1000, 1, [](double, int) { return 0.0f; });
        LoadScene([this](eng::Scene& scene) {
            object = &scene.CreateObject("Speaker");
            source = &object->AddComponent<AudioSource>(eng::AudioSourceSettings{.clip = *clip});
        });
    }

    std::unique_ptr<AudioClip> clip;
    eng::SceneObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysOnUnscaledTimeAndEndsRewoundAtTheClipsEnd) {
    // A clock on scaled time would stand still here, so any progress below must come from unscaled
    // time.
    eng::Time::SetTimeScale(0);
    source->Play();
    EXPECT_EQ(source->Time(), 0.0f);
    Frames(15);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 15 * FRAME, 1e-6);
    // 29 frames in all reach about 0.483 s, just short of the end; the 30th reaches 0.5 s, which
    // stops the source and puts it back to 0.
    Frames(14);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAround) {
    source->SetLoop(true);
    source->Play();
    // 40 frames are about 0.667 s, so one wrap of 0.5 s leaves about 0.167 s.
    Frames(40);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 40 * FRAME - 0.5, 1e-5);
}

TEST_F(AudioSourceTest, PlayingAgainFromTheMiddleCutsOffTheRunningPlay) {
    source->Play();
    Frames(6);
    source->SetTime(static_cast<float>(clip->LengthSeconds() * 0.5));
    // Play keeps the position set just before it, 0.25 s, instead of starting from 0 or from the
    // 0.1 s already played.
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    Frames(6);
    EXPECT_NEAR(source->Time(), 0.25 + 6 * FRAME, 1e-5);
}

TEST_F(AudioSourceTest, PitchScalesThePaceAndSettingsAreClamped) {
    source->SetPitch(2);
    source->Play();
    // 6 frames at pitch 2 cover 12 frames' worth of clip, 0.2 s.
    Frames(6);
    EXPECT_NEAR(source->Time(), 12 * FRAME, 1e-5);
    source->SetPitch(-1);
    source->SetVolume(3);
    EXPECT_EQ(source->Pitch(), 0.0f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetTime(9);
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    source->SetTime(-1);
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopAndANewClipRewind) {
    source->Play();
    Frames(6);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
    source->Play();
    Frames(6);
    // Setting the clip the source already has still stops and rewinds it.
    source->SetClip(*clip);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnabling) {
    source->Play();
    Frames(3);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(WarningsContaining("AudioSource on 'Speaker' cannot play while it is not active and enabled"),
              1);
    EXPECT_FALSE(source->IsPlaying());

    // Set while the source is disabled, so the enabling on the next line is what starts the play.
    source->SetPlayOnAwake(true);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(WarningsContaining("AudioSource on 'Speaker' has no clip to play"), 1);

    source->SetClip(*clip);
    source->Play();
    // The source counts as stopped as soon as its clip is gone, before any frame runs; the two
    // frames after that pass with the clip missing.
    clip.reset();
    EXPECT_FALSE(source->IsPlaying());
    Frames(2);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheMixerAlone) {
    source->Play();
    Frames(1);
    // Destruction waits for the end of the frame, so the first of the next two frames still has
    // the source and the second runs without it. Neither object nor source may be used from here
    // on.
    eng::Object::Destroy(*object);
    Frames(2);
    EXPECT_EQ(ErrorsContaining(""), 0);
}

// Records what the audio system hands over each frame.
class RecordingMixer : public eng::IAudioMixer {
public:
    struct Call {
        std::vector<AudioSource*> playing;
        double seconds;
    };
    explicit RecordingMixer(std::vector<Call>& calls) : _calls(&calls) {}
    void Mix(const std::vector<eng::Ref<AudioSource>>& playing, double unscaledSeconds) override {
        Call call{{}, unscaledSeconds};
        for (const auto& source : playing)
            call.playing.push_back(source.Get());
        _calls->push_back(call);
    }

private:
    // Belongs to the test, which goes on reading it after the mixer has been handed to the audio
    // system, so it must exist through every Mix call.
    std::vector<Call>* _calls;
};

TEST_F(AudioSourceTest, AMixerGetsThePlayingSourcesAndTheUnscaledFrameTime) {
    std::vector<RecordingMixer::Call> calls;
    eng::Engine::System<eng::AudioSystem>().SetMixer(std::make_unique<RecordingMixer>(calls));
    AudioSource& quiet = object->AddComponent<AudioSource>(eng::AudioSourceSettings{.clip = *clip});
    // With scaled time the recorded seconds would be half of FRAME.
    eng::Time::SetTimeScale(0.5f);
    source->Play();
    // A second Play must not list the source twice.
    source->Play();
    Frames(1);
    quiet.Play();
    source->Stop();
    Frames(1);
    // Stops the test here on a wrong count, since the lines below index both calls.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].playing, std::vector<AudioSource*>{source});
    EXPECT_NEAR(calls[0].seconds, FRAME, 1e-7);
    EXPECT_EQ(calls[1].playing, std::vector<AudioSource*>{&quiet});
    // This mixer moves nothing on; positions are the mixer's to advance.
    EXPECT_EQ(quiet.Time(), 0.0f);
}

TEST_F(AudioSourceTest, EachPlayIsHeardUnlessMutedAndMutedSourcesPlayOn) {
    eng::AudioSystem& audio = eng::Engine::System<eng::AudioSystem>();
    std::vector<float> heard;  // the volume of each play heard
    audio.onPlayed.Add([&heard](const AudioSource& played) { heard.push_back(played.Volume()); });
    source->SetVolume(0.4f);
    source->Play();
    source->Play();
    audio.SetMuted(true);
    source->Play();
    Frames(6);
    EXPECT_EQ(heard, (std::vector<float>{0.4f, 0.4f}));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 6 * FRAME, 1e-5);
    audio.SetMuted(false);
    source->Play();
    EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
