#pragma once

#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Image;
}

namespace game {

// A coin of the coin pool: a UI image that flies to the coin counter.
class Coin : public BaseComponent {
public:
    // Moves the coin's UI node, in screen pixels, to the target over `duration` seconds.
    eng::Tween MoveToCounter(glm::vec2 targetPos, float duration);

    void SetImage(eng::Ref<eng::Image> coinImage) { _image = std::move(coinImage); }
    // Empty: the image keeps its own sprite.
    void SetSprite(std::string coinSprite) { _sprite = std::move(coinSprite); }

protected:
    void OnCreate() override;

private:
    eng::Ref<eng::Image> _image;
    std::string _sprite;
};

}  // namespace game
