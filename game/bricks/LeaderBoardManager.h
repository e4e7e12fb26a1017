#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class LeaderBoardMember;

// The live leaderboard. Its node's children are the rows, and their sibling order is the
// displayed order (index 0 on top); every child must carry a LeaderBoardMember. Every frame each
// ranked row is examined once, in the order of the members list, and climbs one place when it
// holds strictly more bricks than the row just above it: a row climbs at most one place per
// frame, equal counts never swap. A killed character's row leaves the ranking but stays on
// screen, where ranked rows still compare against it; when a removal leaves one ranked row, the
// match is decided for that character through WinLoseManager::onGameEnded.
class LeaderBoardManager : public BaseComponent {
public:
    // The rows still ranked, in examination order.
    const std::vector<eng::Ref<LeaderBoardMember>>& Members() const { return _members; }

    // Scene data.
    void SetMembers(std::vector<eng::Ref<LeaderBoardMember>> members) { _members = std::move(members); }

protected:
    void OnUpdate() override { Rank(); }

private:
    void Rank();
    void RemoveMember(const eng::Ref<LeaderBoardMember>& member);

    std::vector<eng::Ref<LeaderBoardMember>> _members;
    eng::Ref<LeaderBoardMember> _upperObj;  // the row above the one being examined
};

}  // namespace game
