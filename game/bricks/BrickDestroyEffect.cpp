#include "game/bricks/BrickDestroyEffect.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/PoolManager.h"

namespace game {

void BrickDestroyEffect::OnCreate() {
    // A tint gives the blocks their room: made now, with the effect, its first play in a frame
    // of play allocates nothing. Every play tints it again before anything is drawn.
    if (_rend)
        SetColor(glm::vec4(1.0f));
}

void BrickDestroyEffect::SetColorAndPlay(glm::vec4 color) {
    SetColor(color);
    Play();
}

void BrickDestroyEffect::SetColor(glm::vec4 color) {
    // Reading the current block first keeps the renderer's other properties when only the colour
    // is replaced.
    _rend->GetPropertyBlock(_materialPropertyBlock);
    _materialPropertyBlock.SetColor(eng::Material::BASE_COLOR, color);
    _rend->SetPropertyBlock(_materialPropertyBlock);
}

void BrickDestroyEffect::Play() {
    _particles->Play();
    // The return depends on this timer, not on the particles having finished.
    eng::Tweens::DelayedCall(RETURN_DELAY_SECONDS, [this] { SendToPool(); }).SetLink(*this);
}

void BrickDestroyEffect::SendToPool() {
    PoolManager::Instance().brickDestroyEffect->pool.Push(eng::Ref<BaseComponent>(this));
}

}  // namespace game
