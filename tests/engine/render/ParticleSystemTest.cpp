/*
 * Checks a particle burst from throw to expiry: its motion, its clock, its colour, its randomness
 * and its bounds. MakeBurst sets up a system of twelve particles with a one-second life and runs a
 * frame, but does not start it; a test calls Play when ready and then advances time with Frames.
 * At 60 frames a second, frame counts translate directly into ages, so 30 frames are half a life.
 * Particle data is copied wherever a test compares two moments.
 */
#include "engine/render/ParticleSystem.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "tests/support/HeadlessTest.h"

namespace {

// Length of one simulated frame, used to bound the integration error in the flight test.
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

class ParticleSystemTest : public test::HeadlessTest {
protected:
    // A burst at (1, 2, 3) that lives one second; one frame runs first so that its updates have begun.
    eng::ParticleSystem& MakeBurst() {
        eng::SceneObject& object = eng::SceneObject::Create("BrickDestroyEffect");
        object.GetNode().SetPosition({1, 2, 3});
        eng::ParticleSystem& particles = object.AddComponent<eng::ParticleSystem>();
        particles.burstCount = 12;
        particles.lifetimeSeconds = 1.0f;
        Frames(1);
        return particles;
    }

    // Copies the positions in storage order, so a snapshot stays unchanged while the system
    // advances and two snapshots can be compared element by element.
    static std::vector<glm::vec3> Positions(const eng::ParticleSystem& particles) {
        std::vector<glm::vec3> positions;
        for (const auto& particle : particles.Particles())
            positions.push_back(particle.position);
        return positions;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesBallisticallyAndEndsWithItsLifetime) {
    eng::ParticleSystem& particles = MakeBurst();
    EXPECT_FALSE(particles.IsPlaying());
    particles.Play();
    ASSERT_EQ(particles.Particles().size(), 12u);
    EXPECT_TRUE(particles.IsPlaying());
    // A copy, not a reference: the system's own particles change in the frames below, and the
    // launch values are needed to predict the flight.
    const std::vector<eng::ParticleSystem::Particle> start = particles.Particles();
    for (const auto& particle : start) {
        EXPECT_EQ(particle.position, glm::vec3(1, 2, 3));
        const float speed = glm::length(particle.velocity);
        // Randomness only slows a particle down, so speeds lie between startSpeed * (1 -
        // speedRandomness) and startSpeed.
        EXPECT_GE(speed, particles.startSpeed * (1.0f - particles.speedRandomness) - 1e-4f);
        EXPECT_LE(speed, particles.startSpeed + 1e-4f);
    }

    // Moving the node after the burst leaves the particles where they were thrown.
    particles.GetNode().SetPosition({50, 50, 50});
    Frames(30);
    for (size_t i = 0; i < start.size(); ++i) {
        const eng::ParticleSystem::Particle& particle = particles.Particles()[i];
        const glm::vec3 expectedVelocity = start[i].velocity + glm::vec3(0, -particles.gravity, 0) * 0.5f;
        EXPECT_NEAR(glm::length(particle.velocity - expectedVelocity), 0.0f, 1e-3f);
        // Half a second of flight: the straight throw minus the fall, within the frame integrator's error.
        const glm::vec3 thrown = start[i].position + start[i].velocity * 0.5f;
        // After time t, a first-order integrator is off from the exact fall by half of gravity * t
        // * frame length. The bound allows twice that, with t = 0.5. The fall itself is half of
        // gravity * 0.5 squared, hence the 0.25.
        EXPECT_NEAR(
            glm::length(particle.position - (thrown - glm::vec3(0, 0.5f * particles.gravity * 0.25f, 0))),
            0.0f, particles.gravity * 0.5f * FRAME_SECONDS);
        EXPECT_NEAR(particle.ageSeconds, 0.5f, 1e-4f);
    }

    // 30 + 29 = 59 frames, one short of the full second. The next frame reaches the lifetime and
    // removes the particles.
    Frames(29);
    EXPECT_TRUE(particles.IsPlaying());
    Frames(1);
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.Particles().empty());
}

TEST_F(ParticleSystemTest, ScaledTimeZeroFreezesTheBurst) {
    eng::ParticleSystem& particles = MakeBurst();
    particles.Play();
    Frames(6);
    const std::vector<glm::vec3> before = Positions(particles);
    eng::Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(Positions(particles), before);
    eng::Time::SetTimeScale(1.0f);
    // Seven scaled frames in total are far below the lifetime of 60, so the change seen here is
    // resumed motion and not an expired burst.
    Frames(1);
    EXPECT_NE(Positions(particles), before);
}

TEST_F(ParticleSystemTest, PlayRestartsAndStopClears) {
    eng::ParticleSystem& particles = MakeBurst();
    particles.Play();
    Frames(40);
    // Called while the first burst is still alive. The count of 12 instead of 24 shows that the
    // old particles are replaced.
    particles.Play();
    ASSERT_EQ(particles.Particles().size(), 12u);
    EXPECT_EQ(particles.Particles().front().ageSeconds, 0.0f);
    // The two stretches add up to 80 frames, past the 60 of a single life, so a burst that kept
    // its old age would be gone by now.
    Frames(40);
    EXPECT_TRUE(particles.IsPlaying());  // the restarted burst has its own full life
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(ParticleSystemTest, ColourIsTheStartColourTintedByTheBlockAndFadingOut) {
    eng::ParticleSystem& particles = MakeBurst();
    eng::Material material;
    material.SetBaseColor({1, 1, 1, 1});
    particles.SetSharedMaterial(material);
    particles.startColor = {1, 1, 1, 0.8f};
    eng::MaterialPropertyBlock tint;
    tint.SetColor(eng::Material::BASE_COLOR, {1, 0.5f, 0, 1});
    particles.SetPropertyBlock(tint);
    particles.Play();
    // Start colour times block colour, component by component; alpha is 0.8 * 1.
    EXPECT_EQ(particles.ParticleColor(particles.Particles().front()), glm::vec4(1, 0.5f, 0, 0.8f));
    Frames(45);
    const glm::vec4 late = particles.ParticleColor(particles.Particles().front());
    EXPECT_EQ(glm::vec3(late), glm::vec3(1, 0.5f, 0));
    // 45 frames make an age of 0.75, leaving a quarter of the life: alpha is 0.8 * 0.25 = 0.2.
    // Red, green and blue do not fade.
    EXPECT_NEAR(late.w, 0.8f * 0.25f, 1e-3f);
    EXPECT_EQ(material.BaseColor(), glm::vec4(1.0f));
}

TEST_F(ParticleSystemTest, BurstsRepeatForASeedAndLeaveTheGameRandomAlone) {
    const auto run = [this](uint32_t seed) {
        // Clears the scene of the previous run, so references from that run are dead. The lambda
        // therefore returns positions by value.
        eng::Engine::Reset();
        eng::Random::InitState(seed);
        eng::ParticleSystem& particles = MakeBurst();
        particles.Play();
        particles.Play();
        Frames(10);
        const float nextGameDraw = eng::Random::Value();
        // Seeding again yields the first value of the sequence. It equals the value drawn after
        // the bursts only if they took nothing from this generator.
        eng::Random::InitState(seed);
        EXPECT_EQ(nextGameDraw, eng::Random::Value()) << "the bursts drew from the game's generator";
        return Positions(particles);
    };
    const std::vector<glm::vec3> first = run(7);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, BoundsHoldEveryParticle) {
    eng::ParticleSystem& particles = MakeBurst();
    // Before Play there are no particles, and the bounds are centred on the node.
    EXPECT_EQ(particles.WorldBounds().center, glm::vec3(1, 2, 3));
    particles.Play();
    Frames(20);
    const eng::Bounds bounds = particles.WorldBounds();
    for (const auto& particle : particles.Particles()) {
        // A particle extends half its size along each axis, so bounds around the centres alone
        // would be too small. The 1e-5 below absorbs rounding.
        const glm::vec3 reach(particle.sizeWorld * 0.5f);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.Min(), particle.position - reach + 1e-5f)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(bounds.Max(), particle.position + reach - 1e-5f)));
    }
}

}  // namespace
