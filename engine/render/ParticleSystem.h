#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace eng {

// A one-shot burst of point particles, simulated here in scaled time so that a renderer only draws
// points. Particles live in world space: once emitted they no longer follow the node. Directions and
// speeds come from a particle-only random stream seeded from eng::Random's seed, so effects are
// repeatable for a seed and never shift the numbers the game draws.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};  // world units per second
        float ageSeconds = 0.0f;
        float lifetimeSeconds = 0.0f;
        float sizeWorld = 0.0f;  // diameter
    };

    int burstCount = 20;
    float startSpeed = 4.0f;       // world units per second
    float speedRandomness = 0.5f;  // 0-1: each speed is drawn from [startSpeed * (1 - r), startSpeed]
    float gravity = 9.81f;         // downward acceleration, world units per second squared
    float lifetimeSeconds = 1.0f;
    float startSizeWorld = 0.15f;  // diameter
    glm::vec4 startColor{1.0f};    // linear RGBA, tinted by the renderer's "_BaseColor"

    // Restarts the effect: drops any live particles and emits burstCount of them from the node's
    // world position, in directions spread evenly over the sphere.
    void Play();
    // Drops every live particle at once.
    void Stop();
    // True while any particle of the last burst is alive.
    bool IsPlaying() const { return !_particles.empty(); }
    // The live particles, for drawing; valid until the next update, Play or Stop.
    const std::vector<Particle>& Particles() const { return _particles; }
    // startColor tinted by the resolved "_BaseColor", its alpha fading linearly to 0 over the particle's
    // life.
    glm::vec4 ParticleColor(const Particle& particle) const;

    // The box around the live particles; empty at the node when there are none.
    Bounds WorldBounds() const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<Particle> _particles;
};

}  // namespace eng
