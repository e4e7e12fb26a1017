// The collect sound of the player's character.
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/SoundManager.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

using SoundManagerTest = test::HeadlessTest;

TEST_F(SoundManagerTest, EachCollectionRestartsTheClipFromItsMiddleAndOnlyWhileListening) {
    const std::unique_ptr<eng::AudioClip> clip = eng::AudioClip::Tone("collect", {.durationSeconds = 1.0f});
    eng::AudioSource* source = nullptr;
    game::BrickManager* stack = nullptr;
    game::SoundManager* sound = nullptr;
    LoadScene([&](eng::Scene& scene) {
        eng::SceneObject& player = scene.CreateObject("Player");
        stack = &player.AddComponent<game::BrickManager>();
        source = &player.AddComponent<eng::AudioSource>(eng::AudioSourceSettings{.clip = *clip});
        sound = &player.AddComponent<game::SoundManager>();
        sound->SetAudioSource(*source);
        sound->SetBrickManager(*stack);
    });

    eng::OwnedEventTestPeer::Invoke(stack->onBrickCollected);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    Frames(12);  // 0.2 s of the clip's second half
    EXPECT_NEAR(source->Time(), 0.7f, 1e-3f);

    eng::OwnedEventTestPeer::Invoke(stack->onBrickCollected);  // a quick second collection
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    EXPECT_TRUE(source->IsPlaying());

    source->Stop();
    sound->SetEnabled(false);
    eng::OwnedEventTestPeer::Invoke(stack->onBrickCollected);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
