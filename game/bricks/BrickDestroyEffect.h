#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class ParticleSystem;
}

namespace game {

// The pooled burst played where a brick of a dropped column disappears, tinted in its owner's
// colour through a per-renderer property block (the shared material is never changed).
class BrickDestroyEffect : public BaseComponent {
public:
    static constexpr float RETURN_DELAY_SECONDS = 2.0f;  // unscaled

    // Template data.
    void SetParticles(eng::Ref<eng::ParticleSystem> particles) { _particles = std::move(particles); }
    void SetRend(eng::Ref<eng::Renderer> rend) { _rend = std::move(rend); }

    // Tints the effect's renderer, plays it, and gives it back to its pool 2 s later (unscaled).
    void SetColorAndPlay(glm::vec4 color);

protected:
    void OnCreate() override;

private:
    void SetColor(glm::vec4 color);
    void Play();
    void SendToPool();

    eng::Ref<eng::ParticleSystem> _particles;
    eng::Ref<eng::Renderer> _rend;
    // Refilled whole from the renderer before each tint, so it keeps its room across uses.
    eng::MaterialPropertyBlock _materialPropertyBlock;
};

}  // namespace game
