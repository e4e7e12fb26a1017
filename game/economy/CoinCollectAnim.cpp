#include "game/economy/CoinCollectAnim.h"

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Coin.h"
#include "game/foundation/CameraManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"

namespace game {

namespace {
constexpr float FLIGHT_SECONDS = 1.0f;
}  // namespace

eng::Ref<Coin> CoinCollectAnim::Launch(glm::vec3 from, eng::Ref<Pool>& coinPool) {
    coinPool = GlobalReferences::Instance().poolManager->coinPool;
    const eng::Ref<Coin> coin = coinPool->pool.Pull<Coin>();
    // A pooled coin rests at the root; it is drawn only under a canvas.
    eng::Node& node = coin->GetNode();
    node.SetParent(&GetNode());
    // Parenting kept its world size, which the canvas's scale would change: it is the canvas's
    // coin size that shows.
    node.SetLocalScale(glm::vec3(1.0f));
    node.SetPosition(from);
    ++_flying;
    return coin;
}

void CoinCollectAnim::Land(const eng::Ref<Pool>& coinPool, const eng::Ref<Coin>& coin) {
    if (coinPool && coin)
        coinPool->pool.Push(coin);
    --_flying;
    onCoinLanded.Invoke(_flying);
}

void CoinCollectAnim::Create(glm::vec3 createPositionOn3d) {
    eng::Ref<Pool> coinPool;
    const eng::Ref<Coin> coin =
        Launch(CameraManager::Instance().MainCamera()->WorldToScreenPoint(createPositionOn3d), coinPool);
    const glm::vec2 target(_coinIconOnScreen->GetNode().Position());
    // On unscaled time: rewards fly in over a decided match, whose clock is frozen.
    coin->MoveToCounter(target, FLIGHT_SECONDS)
        .SetUpdate(true)
        .OnComplete([coinPool, coin, self = eng::Ref<CoinCollectAnim>(*this)] {
            if (self)
                self->Land(coinPool, coin);
        });
}

void CoinCollectAnim::CreateOnScreen(glm::vec2 from, const std::vector<glm::vec2>& via) {
    std::vector<glm::vec2> path{from};
    path.insert(path.end(), via.begin(), via.end());
    path.emplace_back(_coinIconOnScreen->GetNode().Position());
    std::vector<float> along{0.0f};  // the path's length up to each point
    for (size_t i = 1; i < path.size(); ++i)
        along.push_back(along.back() + glm::distance(path[i - 1], path[i]));
    eng::Ref<Pool> coinPool;
    const eng::Ref<Coin> coin = Launch(glm::vec3(from, 0.0f), coinPool);
    eng::Node& node = coin->GetNode();
    eng::Tweens::Float(0.0f, along.back(), FLIGHT_SECONDS,
                       [&node, path, along](float at) {
                           size_t leg = 1;
                           while (leg + 1 < path.size() && along[leg] < at)
                               ++leg;
                           const float length = along[leg] - along[leg - 1];
                           const float t =
                               length > 0.0f ? glm::clamp((at - along[leg - 1]) / length, 0.0f, 1.0f) : 1.0f;
                           node.SetPosition(glm::vec3(glm::mix(path[leg - 1], path[leg], t), 0.0f));
                       })
        .SetLink(*coin)
        .SetUpdate(true)
        .OnComplete([coinPool, coin, self = eng::Ref<CoinCollectAnim>(*this)] {
            if (self)
                self->Land(coinPool, coin);
        });
}

}  // namespace game
