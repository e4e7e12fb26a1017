#pragma once

#include <utility>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

// Coins flying from a point of the world to the coin icon, for level code that rewards the
// player. Each coin comes from the coin pool, flies under this component's canvas and goes back
// to the pool when it reaches the icon, so rewards never grow the pool beyond what flies at once.
class CoinCollectAnim : public eng::Component {
public:
    // A coin reached the icon and went back to the pool; the count of coins still flying.
    eng::Event<void(int)> onCoinLanded;

    // One coin from where the main camera sees `createPositionOn3d` to the icon, in one second.
    void Create(glm::vec3 createPositionOn3d);

    void SetCoinIconOnScreen(eng::Ref<eng::RectTransform> icon) { coinIconOnScreen = std::move(icon); }
    int Flying() const { return _flying; }

private:
    eng::Ref<eng::RectTransform> coinIconOnScreen;
    int _flying = 0;
};

}  // namespace game
