#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Mover;
class PlayerDataSo;

// The level's registry of character identities and of every character's mover.
class AllPlayerData : public eng::Component {
public:
    static constexpr int MAX_MOVER_DRAWS = 50;

    // Scene data.
    void SetAllDatas(std::vector<eng::Ref<PlayerDataSo>> allDatas) { _allDatas = std::move(allDatas); }
    // Lists one more character's mover; the arena's builder adds each character it builds.
    void AddMover(eng::Ref<Mover> mover) { _movers.push_back(std::move(mover)); }
    const std::vector<eng::Ref<PlayerDataSo>>& AllDatas() const { return _allDatas; }
    const std::vector<eng::Ref<Mover>>& Movers() const { return _movers; }

    // A random identity of the level; an empty list throws IndexOutOfRangeError.
    eng::Ref<PlayerDataSo> RandomPlayerDataSo() const;
    // A random identity whose character is still standing, absent when none is. Until a
    // knock-out it draws exactly as RandomPlayerDataSo, so seeded runs keep their course.
    eng::Ref<PlayerDataSo> RandomStandingPlayerDataSo() const;

    // The stacks report their knock-outs here, so that no brick of a character that is gone
    // appears afterwards.
    void OnKnockedOut(const eng::Ref<PlayerDataSo>& identity);
    bool IsKnockedOut(const PlayerDataSo* identity) const;
    // A random mover other than `currentMover`, or absent after MAX_MOVER_DRAWS draws that all
    // hit it (and for an empty list).
    eng::Ref<Mover> GetRandomMover(const eng::Ref<Mover>& currentMover) const;

private:
    std::vector<eng::Ref<PlayerDataSo>> _allDatas;
    std::vector<eng::Ref<Mover>> _movers;
    std::vector<const PlayerDataSo*> _knockedOut;
};

}  // namespace game
