#include "game/workshop/MatchReward.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinUi.h"
#include "game/flow/UiManager.h"
#include "game/foundation/GlobalReferences.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/LevelScene.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 GOLD{0.98f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 BAR{0.05f, 0.05f, 0.12f, 0.45f};
constexpr float COIN_SIZE = 64.0f;

// One point serves as both anchors and as the pivot, so the position is the offset between the
// same point on parent and child. An anchor of {1, 1} with {-30, -40} puts the top right corner 30
// units left of and 40 below the parent's.
eng::RectTransform& Rect(eng::SceneObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Lives for the run: pools in every level scene copy it.
const eng::Prefab& CoinPrefab() {
    static const eng::Prefab prefab("Coin", [](eng::SceneObject& root) {
        root.AddComponent<eng::RectTransform>().SetSizeDelta(glm::vec2(COIN_SIZE));
        eng::Image& image = root.AddComponent<eng::Image>();
        image.SetColor(GOLD);
        image.SetSprite("Circle");
        image.SetRaycastTarget(false);
        root.AddComponent<Coin>().SetImage(image);
    });
    return prefab;
}

}  // namespace

MatchReward& MatchReward::AddTo(eng::Scene& scene, const LevelScene& level, const LevelFile::WinReward& reward) {
    eng::Node& canvas = level.ui.uiManager->GetNode();  // the interface's canvas
    eng::SceneObject& bar = scene.CreateObject("CoinCounter", &level.ui.overlay->GetNode());
    Rect(bar, {1.0f, 1.0f}, {300, 100}, {-30, -40});
    eng::Image& back = bar.AddComponent<eng::Image>();
    back.SetColor(BAR);
    back.SetSprite("RoundedPanel");
    back.SetRaycastTarget(false);
    eng::SceneObject& icon = scene.CreateObject("CoinIcon", &bar.GetNode());
    eng::RectTransform& iconRect = Rect(icon, {0.5f, 0.5f}, glm::vec2(COIN_SIZE), {-95, 0});
    eng::Image& iconImage = icon.AddComponent<eng::Image>();
    iconImage.SetColor(GOLD);
    iconImage.SetSprite("Circle");
    iconImage.SetRaycastTarget(false);
    eng::SceneObject& count = scene.CreateObject("CoinCount", &bar.GetNode());
    Rect(count, {0.5f, 0.5f}, {190, 90}, {45, 0});
    eng::Text& label = count.AddComponent<eng::Text>();
    label.SetText("0");
    label.SetFontSize(56);
    label.SetColor(WHITE);
    label.SetAlignment(eng::Text::Alignment::MiddleCenter);
    label.SetRaycastTarget(false);
    CoinUi& coinUi = bar.AddComponent<CoinUi>();
    coinUi.id = "CoinCounter";
    coinUi.coinIcon = iconImage;
    coinUi.SetCoinCount(label);
    // After the counter: the wallet announces its loaded total once, when it wakes.
    scene.CreateObject("CoinManager").AddComponent<CoinManager>();

    Pool& pool = scene.CreateObject("CoinPool").AddComponent<Pool>();
    pool.SetObj(eng::Ref<eng::Prefab>(const_cast<eng::Prefab&>(CoinPrefab())));
    pool.SetItemCount(MOST_FLYING_COINS);

    CoinCollectAnim& coins = canvas.Owner().AddComponent<CoinCollectAnim>();
    coins.SetCoinIconOnScreen(iconRect);

    MatchReward& matchReward = scene.CreateObject("MatchReward").AddComponent<MatchReward>();
    matchReward._reward = reward;
    matchReward._player = level.player.brickManager;
    matchReward._winPanel = level.ui.winPanel;
    matchReward._coins = coins;
    matchReward._pool = pool;
    matchReward._coinCount = label;
    return matchReward;
}

void MatchReward::OnStart() {
    // Not while the scene is built: a singleton asked for before it woke would be made anew.
    PoolManager& pools = PoolManager::Instance();
    // Coins in flight are found through this chain: GlobalReferences leads to the pool manager,
    // which leads to this scene's pool.
    pools.coinPool = _pool;
    GlobalReferences::Instance().poolManager = pools;
}

void MatchReward::OnUpdate() {
    // The win panel is the outcome's one word on a win, whichever way the match was decided.
    if (_done || !_winPanel || !_winPanel->ActiveSelf())
        return;
    // Set before paying, so the panel staying up cannot pay again, and a reward of nothing is
    // settled as well.
    _done = true;
    Pay();
}

void MatchReward::Pay() {
    const int bricks = _player ? _player->CurrentBrickCount() : 0;
    // With 10 coins, 0.5 a brick and 7 bricks held, this gives 13.5. A missing player counts as no
    // bricks.
    _paid = _reward.coins + _reward.coinsPerBrick * static_cast<float>(bricks);
    if (_paid <= 0.0f)
        return;
    CoinManager& wallet = CoinManager::Instance();
    wallet.AddCoin(_paid);
    wallet.Save();

    // Read once at the win, so the later coins start from the same spot even if the player moves.
    // Without a player they start at the origin.
    const glm::vec3 from = _player ? _player->GetNode().Position() : glm::vec3(0.0f);
    // Rounded up and then limited: 0.4 still sends one coin, 3.2 sends four and 13.5 sends ten.
    const int flying = std::clamp(static_cast<int>(std::ceil(_paid)), 1, MOST_FLYING_COINS);
    // Coin i waits i times 0.04 s, so the first has no delay and a tenth leaves after 0.36 s.
    for (int i = 0; i < flying; ++i) {
        // On unscaled time: the decided match has frozen the game's clock.
        eng::Tweens::DelayedCall(SECONDS_BETWEEN_COINS * static_cast<float>(i), [coins = _coins, from] {
            if (coins)
                coins->Create(from);
        }).SetLink(*this);
    }
}

}  // namespace game
