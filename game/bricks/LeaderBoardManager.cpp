#include "game/bricks/LeaderBoardManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/WinLoseManager.h"
#include "game/foundation/DebugHelper.h"

namespace game {

void LeaderBoardManager::Rank() {
    // A destroyed row would stop the examination of every row behind it each frame.
    std::erase_if(_members, [](const eng::Ref<LeaderBoardMember>& member) { return !member; });
    for (size_t i = 0; i < _members.size(); ++i) {
        // Held by value: a removal below shifts the list under it.
        const eng::Ref<LeaderBoardMember> member = _members[i];
        if (member->IsKilled())
            RemoveMember(member);
        eng::Node& row = member->GetNode();
        const int index = row.SiblingIndex();
        if (index < 1)
            continue;
        _upperObj = GetNode().GetChild(index - 1).Owner().GetComponent<LeaderBoardMember>();
        if (_upperObj->BrickCount() < member->BrickCount()) {
            const int upperIndex = _upperObj->GetNode().SiblingIndex();
            DebugHelper::LogYellow(upperIndex);
            row.SetSiblingIndex(upperIndex);
        }
    }
}

void LeaderBoardManager::RemoveMember(const eng::Ref<LeaderBoardMember>& member) {
    std::erase(_members, member);
    if (_members.size() == 1 && !WinLoseManager::onGameEnded.Empty())
        WinLoseManager::onGameEnded.Invoke(_members.front()->BrickManager()->IsPlayer());
}

}  // namespace game
