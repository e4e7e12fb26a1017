#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelFile.h"

namespace eng {
class Node;
class RectTransform;
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class BrickManager;
class CoinCollectAnim;
struct LevelScene;

// A level's pay for a won match: once the win panel shows, the wallet gains the level file's
// coins plus its share for each brick the player holds, raised by the income upgrade's
// percentage (stored at once, so a run that ends mid-flight keeps them), while coins fly from
// the panel's reward line to the coin counter and the line counts the reward up as each lands.
// The coins go round the card's side and under the counter, clear of every label.
class MatchReward : public eng::Component {
public:
    static constexpr int MOST_FLYING_COINS = 10;
    // The last coin lands 1.36 s after the win: before a quick tap on next takes the panel away.
    static constexpr float SECONDS_BETWEEN_COINS = 0.04f;

    // What a win pays: the base and the share of each brick, with `incomePercent` more.
    static float Reward(const LevelFile::WinReward& reward, int bricks, int incomePercent);

    // Adds the coin counter (top right), a coin pool (the level's pool manager's coinPool) and
    // the reward to a level scene being built; the wallet is the level's own.
    static MatchReward& AddTo(eng::Scene& scene, const LevelScene& level, const LevelFile::WinReward& reward);

    // The coins the match paid; 0 until it is won.
    float Paid() const { return _paid; }
    // The reward so far as the win panel counts it: the landed coins' share, all of it at the last.
    float Shown() const { return _shown; }
    eng::Ref<eng::Text> CoinCount() const { return _coinCount; }
    eng::Ref<eng::Text> RewardLabel() const { return _rewardLabel; }
    eng::Ref<eng::Text> IncomeLabel() const { return _incomeLabel; }
    eng::Ref<CoinCollectAnim> Coins() const { return _coins; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Pay();
    void OnCoinLanded(int flying);
    // The legs from the reward line to the counter: out past the card's side, up above it, and
    // across under the counter.
    std::vector<glm::vec2> Route(glm::vec2 from) const;

    LevelFile::WinReward _reward;
    eng::Ref<BrickManager> _player;
    eng::Ref<eng::SceneObject> _winPanel;
    eng::Ref<CoinCollectAnim> _coins;
    eng::Ref<eng::Text> _coinCount;
    eng::Ref<eng::RectTransform> _counterBar;
    eng::Ref<eng::RectTransform> _card;        // the win panel's card; absent without one
    eng::Ref<eng::RectTransform> _rewardIcon;  // where the coins start
    eng::Ref<eng::Text> _rewardLabel;
    eng::Ref<eng::Text> _incomeLabel;
    bool _done = false;
    float _paid = 0.0f;
    float _shown = 0.0f;
    int _launched = 0;
    int _landed = 0;
    int _incomePercent = 0;
};

}  // namespace game
