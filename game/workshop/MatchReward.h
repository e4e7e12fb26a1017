#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelFile.h"

namespace eng {
class Node;
class Scene;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class BrickManager;
class CoinCollectAnim;
class Pool;
struct LevelScene;

// A level's pay for a won match: once the win panel shows, the wallet gains the level file's
// coins plus its share for each brick the player holds (stored at once, so a run that ends
// mid-flight keeps them), while coins fly from the player to the coin counter.
class MatchReward : public eng::Component {
public:
    static constexpr int MOST_FLYING_COINS = 10;
    // The last coin lands 1.36 s after the win: before a quick tap on next takes the panel away.
    static constexpr float SECONDS_BETWEEN_COINS = 0.04f;

    // Adds the coin counter (top right), the wallet, a coin pool and the reward to a level scene
    // being built.
    static MatchReward& AddTo(eng::Scene& scene, const LevelScene& level, const LevelFile::WinReward& reward);

    // The coins the match paid; 0 until it is won.
    float Paid() const { return _paid; }
    eng::Ref<eng::Text> CoinCount() const { return _coinCount; }
    eng::Ref<CoinCollectAnim> Coins() const { return _coins; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Pay();

    LevelFile::WinReward _reward;
    eng::Ref<BrickManager> _player;
    eng::Ref<eng::SceneObject> _winPanel;
    eng::Ref<CoinCollectAnim> _coins;
    eng::Ref<Pool> _pool;
    eng::Ref<eng::Text> _coinCount;
    bool _done = false;
    float _paid = 0.0f;
};

}  // namespace game
