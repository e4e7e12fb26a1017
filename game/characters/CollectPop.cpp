#include "game/characters/CollectPop.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/bricks/BrickManager.h"

namespace game {

namespace {

constexpr glm::vec3 POP_ABOVE_MODEL{0.0f, 1.0f, 0.0f};  // about the character's middle

}  // namespace

CollectPop& CollectPop::AddTo(eng::Scene& scene, eng::Node& root, eng::Ref<BrickManager> stack,
                              glm::vec4 color) {
    eng::SceneObject& object = scene.CreateObject("CollectPop", &root);
    eng::ParticleSystem& particles = object.AddComponent<eng::ParticleSystem>();
    particles.burstCount = SPARKS;
    particles.startSpeed = 2.6f;
    particles.speedRandomness = 0.3f;
    particles.gravity = 3.0f;
    particles.lifetimeSeconds = 0.32f;
    particles.startSizeWorld = 0.14f;
    particles.startColor = color;
    CollectPop& pop = object.AddComponent<CollectPop>();
    pop._stack = std::move(stack);
    pop._particles = particles;
    return pop;
}

void CollectPop::OnEnable() {
    if (_stack)
        _token = _stack->onBrickCollected.Add([this] {
            const eng::Node* model = _stack ? _stack->Player() : nullptr;
            if (!_particles || !model)
                return;
            GetNode().SetPosition(model->Position() + POP_ABOVE_MODEL);
            _particles->Play();
        });
}

void CollectPop::OnDisable() {
    if (_stack && _token)
        _stack->onBrickCollected.Remove(*_token);
    _token.reset();
}

}  // namespace game
