#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
}

namespace game {

class Coin;
class Pool;

// Coins flying from a point of the world to the coin icon, for level code that rewards the
// player. Each coin comes from the coin pool, flies under this component's canvas and goes back
// to the pool when it reaches the icon, so rewards never grow the pool beyond what flies at once.
class CoinCollectAnim : public eng::Component {
public:
    // A coin reached the icon and went back to the pool; the count of coins still flying.
    eng::OwnedEvent<void(int), CoinCollectAnim> onCoinLanded;

    // One coin from where the main camera sees `createPositionOn3d` to the icon, in one second.
    void Create(glm::vec3 createPositionOn3d);
    // One coin from the screen point `from` (pixels) along straight legs through `via` to the
    // icon, in one second, so a reward can route its coins around what the screen says.
    void CreateOnScreen(glm::vec2 from, const std::vector<glm::vec2>& via);

    void SetCoinIconOnScreen(eng::Ref<eng::RectTransform> icon) { _coinIconOnScreen = std::move(icon); }
    eng::Ref<eng::RectTransform> CoinIcon() const { return _coinIconOnScreen; }
    int Flying() const { return _flying; }

private:
    // Takes a coin from the pool (`coinPool` tells which) and puts it under this canvas at
    // `from`; its landing gives it back.
    eng::Ref<Coin> Launch(glm::vec3 from, eng::Ref<Pool>& coinPool);
    void Land(const eng::Ref<Pool>& coinPool, const eng::Ref<Coin>& coin);

    eng::Ref<eng::RectTransform> _coinIconOnScreen;
    int _flying = 0;
};

}  // namespace game
