#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/PortableMath.h"
#include "engine/render/RenderList.h"

namespace eng {
namespace {

// Ages are float sums of frame times; the epsilon keeps a 1 s life at 60 frames per second from
// outliving its 60th frame through rounding.
constexpr float AGE_EPSILON_SECONDS = 1e-4f;

// The random stream of all particle systems. It lives as an engine system so that Engine::Reset
// drops it and the next run starts again from the seed of that run.
class ParticleStream : public EngineSystem {
public:
    ParticleStream() : _generator(Random::Seed()) {}

    // Uniform in [0, 1), from the raw 32-bit output (std distributions differ between libraries).
    float Value() { return static_cast<float>(_generator() >> 8) * (1.0f / 16777216.0f); }

    glm::vec3 OnUnitSphere() {
        const float z = Value() * 2.0f - 1.0f;
        const float angle = Value() * glm::two_pi<float>();
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {ring * PortableMath::Cos(angle), ring * PortableMath::Sin(angle), z};
    }

private:
    std::mt19937 _generator;
};

}  // namespace

void ParticleSystem::OnCreate() {
    // Made here rather than at the first Play, which may come from a delayed call run inside a
    // system's hook, where adding a system would disturb the engine's walk over its systems.
    Engine::System<ParticleStream>();
    RenderList::Add(*this);
}

void ParticleSystem::OnEnable() {
    // A pooled effect is enabled when it is made, and plays later in a frame that should not
    // allocate: its burst's room is taken now.
    _particles.reserve(static_cast<size_t>(std::max(burstCount, 0)));
}

void ParticleSystem::Play() {
    ParticleStream& stream = Engine::System<ParticleStream>();
    const glm::vec3 origin = GetNode().Position();
    const float randomness = std::clamp(speedRandomness, 0.0f, 1.0f);
    _particles.clear();
    _particles.reserve(static_cast<size_t>(std::max(burstCount, 0)));
    for (int i = 0; i < burstCount; ++i) {
        const glm::vec3 direction = stream.OnUnitSphere();
        const float speed = startSpeed * (1.0f - randomness * stream.Value());
        _particles.push_back({origin, direction * speed, 0.0f, lifetimeSeconds, startSizeWorld});
    }
}

void ParticleSystem::Stop() {
    _particles.clear();
}

glm::vec4 ParticleSystem::ParticleColor(const Particle& particle) const {
    glm::vec4 color = startColor * ResolveColor(Material::BASE_COLOR);
    const float life =
        particle.lifetimeSeconds > 0.0f ? particle.ageSeconds / particle.lifetimeSeconds : 1.0f;
    color.w *= std::clamp(1.0f - life, 0.0f, 1.0f);
    return color;
}

Bounds ParticleSystem::WorldBounds() const {
    if (_particles.empty())
        return {GetNode().Position(), glm::vec3(0.0f)};
    Bounds bounds{_particles.front().position, glm::vec3(0.0f)};
    float largestSize = 0.0f;
    for (const Particle& particle : _particles) {
        bounds.Encapsulate(particle.position);
        largestSize = std::max(largestSize, particle.sizeWorld);
    }
    bounds.extents += glm::vec3(largestSize * 0.5f);
    return bounds;
}

void ParticleSystem::OnUpdate() {
    const float deltaSeconds = Time::DeltaTime();
    if (deltaSeconds <= 0.0f)
        return;
    const glm::vec3 acceleration{0.0f, -gravity, 0.0f};
    for (Particle& particle : _particles) {
        // Semi-implicit Euler: velocity before position keeps the arc stable at any frame time.
        particle.velocity += acceleration * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
        particle.ageSeconds += deltaSeconds;
    }
    std::erase_if(_particles,
                  [](const Particle& p) { return p.ageSeconds + AGE_EPSILON_SECONDS >= p.lifetimeSeconds; });
}

}  // namespace eng
