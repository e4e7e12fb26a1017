#include "game/economy/CoinCollectAnim.h"

#include <glm/vec2.hpp>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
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

void CoinCollectAnim::Create(glm::vec3 createPositionOn3d) {
    const eng::Ref<Pool> coinPool = GlobalReferences::Instance().poolManager->coinPool;
    const eng::Ref<Coin> coin = coinPool->pool.Pull<Coin>();
    // A pooled coin rests at the root; it is drawn only under a canvas.
    eng::Node& node = coin->GetNode();
    node.SetParent(&GetNode());
    // A scene without a camera manager gets none made for a coin: the manager's creation step
    // is never written and logs its error, while its camera is the engine's main camera anyway.
    const eng::Ref<eng::Camera> camera =
        CameraManager::IsNull() ? eng::Camera::Main() : CameraManager::Instance().MainCamera();
    node.SetPosition(camera->WorldToScreenPoint(createPositionOn3d));
    const glm::vec2 target(coinIconOnScreen->GetNode().Position());
    // On unscaled time: rewards fly in over a decided match, whose clock is frozen.
    ++_flying;
    coin->MoveToCounter(target, FLIGHT_SECONDS)
        .SetUpdate(true)
        .OnComplete([coinPool, coin, self = eng::Ref<CoinCollectAnim>(*this)] {
            if (coinPool && coin)
                coinPool->pool.Push(coin);
            if (self) {
                --self->_flying;
                self->onCoinLanded.Invoke(self->_flying);
            }
        });
}

}  // namespace game
