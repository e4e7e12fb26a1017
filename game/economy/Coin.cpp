#include "game/economy/Coin.h"

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void Coin::OnCreate() {
    if (!_sprite.empty())
        _image->SetSprite(_sprite);
}

eng::Tween Coin::MoveToCounter(glm::vec2 targetPos, float duration) {
    return eng::Tweens::Move(Rect()->GetNode(), glm::vec3(targetPos, 0.0f), duration).SetLink(*this);
}

}  // namespace game
