#include "game/levels/MatchReward.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/BrickManager.h"
#include "game/economy/Coin.h"
#include "game/economy/CoinCollectAnim.h"
#include "game/economy/CoinManager.h"
#include "game/economy/CoinUi.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/flow/UiBuilder.h"
#include "game/flow/UiManager.h"
#include "game/foundation/MoneyConverter.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/LevelScene.h"

namespace game {

namespace {

constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 GOLD{0.98f, 0.78f, 0.2f, 1.0f};
constexpr glm::vec4 BAR{0.05f, 0.05f, 0.12f, 0.45f};
constexpr glm::vec4 INK{0.02f, 0.025f, 0.05f, 1.0f};
constexpr glm::vec4 SOFT_INK{0.3f, 0.32f, 0.38f, 1.0f};
constexpr float COIN_SIZE = 64.0f;
constexpr float REWARD_COIN_SIZE = 96.0f;
constexpr float POP_SCALE = 1.2f;
constexpr float POP_SECONDS = 0.15f;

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

MatchReward& MatchReward::AddTo(eng::Scene& scene, const LevelScene& level,
                                const LevelFile::WinReward& reward) {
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

    Pool& pool = scene.CreateObject("CoinPool").AddComponent<Pool>();
    pool.SetObj(eng::Ref<eng::Prefab>(const_cast<eng::Prefab&>(CoinPrefab())));
    pool.SetItemCount(MOST_FLYING_COINS);
    level.poolManager->coinPool = pool;

    CoinCollectAnim& coins = canvas.Owner().AddComponent<CoinCollectAnim>();
    coins.SetCoinIconOnScreen(iconRect);

    MatchReward& matchReward = scene.CreateObject("MatchReward").AddComponent<MatchReward>();
    matchReward._reward = reward;
    matchReward._player = level.player.brickManager;
    matchReward._winPanel = level.ui.winPanel;
    matchReward._coins = coins;
    matchReward._coinCount = label;
    matchReward._counterBar = bar.GetComponent<eng::RectTransform>();

    // The reward line in the card's free band between the title and the button: the amount
    // left of a coin, whence the coins leave to the right, away from the words.
    eng::Node* card = UiBuilder::FindBelow(level.ui.winPanel->GetNode(), "Card");
    eng::Node& line = card ? *card : level.ui.winPanel->GetNode();
    if (card)
        matchReward._card = card->Owner().GetComponent<eng::RectTransform>();
    matchReward._rewardLabel =
        UiBuilder::Label(scene, line, "Reward", {.size = {420, 130}, .position = {-70, 40}}, "+0", 110, INK);
    matchReward._rewardLabel->SetAlignment(eng::Text::Alignment::MiddleRight);
    eng::Image& rewardCoin =
        UiBuilder::Panel(scene, line, "RewardCoin",
                         {.size = glm::vec2(REWARD_COIN_SIZE), .position = {230, 40}}, GOLD, "Circle", false);
    matchReward._rewardIcon = rewardCoin.GetRectTransform();
    matchReward._incomeLabel = UiBuilder::Label(scene, line, "IncomeBonus",
                                                {.size = {700, 70}, .position = {0, -50}}, "", 48, SOFT_INK);
    return matchReward;
}

float MatchReward::Reward(const LevelFile::WinReward& reward, int bricks, int incomePercent) {
    const float base = reward.coins + reward.coinsPerBrick * static_cast<float>(bricks);
    return base * (100.0f + static_cast<float>(incomePercent)) / 100.0f;
}

void MatchReward::OnStart() {
    if (_coins)
        _coins->onCoinLanded.Add(this, &MatchReward::OnCoinLanded);
}

void MatchReward::OnDestroy() {
    if (_coins)
        _coins->onCoinLanded.Remove(this, &MatchReward::OnCoinLanded);
}

void MatchReward::OnUpdate() {
    // The win panel is the outcome's one word on a win, whichever way the match was decided.
    if (_done || !_winPanel || !_winPanel->ActiveSelf())
        return;
    _done = true;
    Pay();
}

void MatchReward::Pay() {
    const int bricks = _player ? _player->CurrentBrickCount() : 0;
    if (const eng::Ref<UpgradeDataSo> upgrades = UpgradeDataSo::UpgradesData())
        _incomePercent = upgrades->upgradeData.incomeData.ActiveIncomeIncreasePercentage();
    _paid = Reward(_reward, bricks, _incomePercent);
    if (_incomeLabel && _incomePercent > 0)
        _incomeLabel->SetText("INCOME +" + std::to_string(_incomePercent) + "%");
    if (_paid <= 0.0f)
        return;
    CoinManager& wallet = CoinManager::Instance();
    wallet.AddCoin(_paid);
    wallet.Save();

    const glm::vec2 from = _rewardIcon ? _rewardIcon->ScreenRect().Center() : glm::vec2(0.0f);
    const std::vector<glm::vec2> route = Route(from);
    _launched = std::clamp(static_cast<int>(std::ceil(_paid)), 1, MOST_FLYING_COINS);
    for (int i = 0; i < _launched; ++i) {
        // On unscaled time: the decided match has frozen the game's clock.
        eng::Tweens::DelayedCall(SECONDS_BETWEEN_COINS * static_cast<float>(i), [coins = _coins, from,
                                                                                 route] {
            if (coins)
                coins->CreateOnScreen(from, route);
        }).SetLink(*this);
    }
}

std::vector<glm::vec2> MatchReward::Route(glm::vec2 from) const {
    if (!_card || !_counterBar || !_coins || !_coins->CoinIcon())
        return {};
    const eng::Rect card = _card->ScreenRect();
    const eng::Rect bar = _counterBar->ScreenRect();
    const glm::vec2 icon(_coins->CoinIcon()->GetNode().Position());
    const float width = static_cast<float>(eng::Screen::Width());
    const float coinHalf = (bar.max.y - bar.min.y) * COIN_SIZE / 100.0f * 0.5f;
    // Halfway between the card's side and the screen's edge, kept wholly on the screen.
    const float side = std::min((card.max.x + width) * 0.5f, width - coinHalf);
    const float above = (card.max.y + bar.min.y) * 0.5f;
    return {{side, from.y}, {side, above}, {icon.x, above}};
}

void MatchReward::OnCoinLanded(int /*flying*/) {
    if (_launched == 0)
        return;
    _landed = std::min(_landed + 1, _launched);
    _shown = _landed == _launched
                 ? _paid
                 : std::floor(_paid * static_cast<float>(_landed) / static_cast<float>(_launched));
    if (!_rewardLabel)
        return;
    std::string text = "+";
    text += MoneyConverter::CurrencyConvert(_shown);
    _rewardLabel->SetText(text);
    eng::Node& node = _rewardLabel->GetNode();
    eng::Tweens::Float(POP_SCALE, 1.0f, POP_SECONDS,
                       [&node](float scale) { node.SetLocalScale(glm::vec3(scale)); })
        .SetLink(*_rewardLabel)
        .SetUpdate(true);
}

}  // namespace game
