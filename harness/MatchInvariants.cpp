#include "harness/MatchInvariants.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/WinLoseManager.h"

namespace game {

void MatchInvariants::Watch(const eng::Ref<BrickManager>& stack, const eng::Ref<eng::SceneObject>& root) {
    _characters.push_back({stack, root});
    const size_t index = _characters.size() - 1;
    stack->onKilled.Add([this, index] {
        Character& character = _characters[index];
        character.knockedOut = true;
        character.fellAt = character.root->GetNode().Position();
        character.fellFacing = character.root->GetNode().Rotation();
    });
    stack->onBrickCountChanged.Add([this, index](int) {
        if (_characters[index].knockedOut)
            ++_characters[index].changesAfterKnockOut;
    });
}

void MatchInvariants::WatchOutcome(const eng::Ref<WinLoseManager>& outcome,
                                   const eng::Ref<eng::SceneObject>& winPanel,
                                   const eng::Ref<eng::SceneObject>& losePanel) {
    _outcomeWatched = true;
    _winPanel = winPanel;
    _losePanel = losePanel;
    outcome->onDecided.Add([this](bool won) {
        if (_decisions++ == 0)
            _won = won;
    });
}

std::vector<std::string> MatchInvariants::Check() {
    std::vector<std::string> broken;
    auto note = [&broken](std::string line) {
        if (!line.empty())
            broken.push_back(std::move(line));
    };
    for (const Character& character : _characters) {
        note(CheckKnockedOut(character));
        if (!character.knockedOut && character.stack)
            note(CheckStaircase(*character.stack));
    }
    note(CheckBricks());
    if (_board)
        note(CheckLeaderBoard());
    if (_outcomeWatched)
        note(CheckOutcome());
    return broken;
}

std::vector<const BrickManager*> MatchInvariants::BoardOrder() const {
    std::vector<const BrickManager*> order;
    for (const eng::Node* row : _board->GetNode().Children())
        order.push_back(row->Owner().GetComponent<LeaderBoardMember>()->BrickManager().Get());
    return order;
}

int MatchInvariants::KnockedOut() const {
    return static_cast<int>(std::count_if(_characters.begin(), _characters.end(),
                                          [](const Character& character) { return character.knockedOut; }));
}

bool MatchInvariants::IsKnockedOut(const BrickManager& stack) const {
    for (const Character& character : _characters) {
        if (character.stack.Get() == &stack)
            return character.knockedOut;
    }
    return false;
}

std::string MatchInvariants::CheckStaircase(const BrickManager& stack) {
    const auto& columns = stack.BrickLineHeads();
    const std::string who = stack.Name() + ": ";
    int bricks = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string column = who + "column " + std::to_string(i);
        if (!columns[i])
            return column + " is gone";
        if (columns[i]->BrickCount() != static_cast<int>(i) + 1)
            return column + " holds " + std::to_string(columns[i]->BrickCount()) + " bricks";
        if (!columns[i]->ConnectedToPlayer())
            return column + " is not connected";
        if (columns[i]->PlayerData() != stack.PlayerDataSo())
            return column + " has another identity";
        for (const auto& brick : columns[i]->Bricks()) {
            if (!brick)
                return column + " holds a destroyed brick";
            if (brick->GetNode().Parent() != &columns[i]->GetNode())
                return column + " holds a brick that is not its child";
            if (brick->PlayerDataSo() != stack.PlayerDataSo())
                return column + " holds a brick of another identity";
        }
        bricks += columns[i]->BrickCount();
    }
    const int n = stack.CurrentBrickCount();
    if (bricks != n * (n + 1) / 2)
        return who + std::to_string(bricks) + " bricks in its columns for a count of " + std::to_string(n);
    return {};
}

std::string MatchInvariants::CheckKnockedOut(const Character& character) {
    if (!character.knockedOut)
        return {};
    if (!character.root)
        return "a knocked-out character was destroyed";
    const std::string& name = character.root->Name();
    if (character.root->ActiveSelf())
        return name + " got up again";
    if (character.stack->CurrentBrickCount() != 0)
        return name + " holds columns after its knock-out";
    if (character.changesAfterKnockOut != 0)
        return name + "'s count changed after its knock-out";
    const eng::Node& node = character.root->GetNode();
    if (glm::distance(node.Position(), character.fellAt) >= 1e-5f)
        return name + " moved after its knock-out";
    if (std::abs(glm::dot(node.Rotation(), character.fellFacing)) <= 1.0f - 1e-6f)
        return name + " turned after its knock-out";
    return {};
}

std::string MatchInvariants::CheckBricks() {
    for (const auto& brick : _everSeen) {
        if (!brick)
            return "a brick was destroyed";
    }
    // One walk over the scene for both kinds: a brick check every frame of a long run is most of
    // the run's cost.
    _bricks.clear();
    _inColumns.clear();
    std::string broken;
    for (const eng::SceneObject* object : eng::SceneManager::ActiveScene().Objects()) {
        if (object->IsPendingDestroy())
            continue;
        // Neither class has subclasses, so the exact type says enough, and costs less than a cast.
        for (const auto& component : object->Components()) {
            const eng::Component& held = *component;
            const std::type_info& type = typeid(held);
            if (type == typeid(Brick)) {
                _bricks.push_back(static_cast<Brick*>(component.get()));
                continue;
            }
            if (type != typeid(BrickLineHead) || !broken.empty())
                continue;
            const auto* column = static_cast<const BrickLineHead*>(component.get());
            if (!object->ActiveSelf()) {
                if (column->BrickCount() != 0)
                    broken = "a pooled column holds bricks";
                continue;
            }
            for (const auto& brick : column->Bricks()) {
                if (!_inColumns.insert(brick.Get()).second)
                    broken = "a brick in two columns";
            }
        }
    }
    if (!broken.empty())
        return broken;
    for (Brick* brick : _bricks) {
        if (_seen.insert(brick).second)
            _everSeen.emplace_back(*brick);
        const eng::SceneObject& object = brick->GetSceneObject();
        const bool pooled = !object.ActiveSelf();
        const bool inColumn = _inColumns.contains(brick);
        if (pooled && inColumn)
            return "an inactive brick in a column";
        if ((pooled || !inColumn) && brick->GetNode().Parent() != nullptr)
            return "a loose brick has a parent";
        if ((pooled || inColumn) && brick->Col()->Enabled())
            return "a pooled or stacked brick can be touched";
        if (!pooled && !inColumn && (!brick->Col()->Enabled() || !brick->Col()->IsTrigger()))
            return "a brick on the platform cannot be collected";
    }
    if (_bricks.size() != _everSeen.size())
        return "a brick is missing from the scene";
    return {};
}

std::string MatchInvariants::CheckLeaderBoard() {
    const std::vector<eng::Node*>& rows = _board->GetNode().Children();
    if (rows.size() != _characters.size())
        return "the leaderboard lost or gained a row";
    std::vector<const LeaderBoardMember*> order;
    std::vector<int> counts;
    std::set<const BrickManager*> stacks;
    for (const eng::Node* row : rows) {
        const eng::Ref<LeaderBoardMember> member = row->Owner().GetComponent<LeaderBoardMember>();
        if (!member)
            return "a leaderboard child without a row";
        if (!stacks.insert(member->BrickManager().Get()).second)
            return "two rows for one stack";
        const int shown =
            std::min(member->BrickManager()->CurrentBrickCount(), LeaderBoardMember::MAX_SHOWN_COUNT);
        if (member->BrickCount() != shown)
            return row->Owner().Name() + "'s row shows a stale count";
        if (member->IsKilled() != IsKnockedOut(*member->BrickManager()))
            return row->Owner().Name() + "'s row disagrees with its knock-out";
        order.push_back(member.Get());
        counts.push_back(member->BrickCount());
    }
    int ranked = 0;
    for (const eng::Ref<LeaderBoardMember>& member : _board->Members()) {
        if (member->IsKilled())
            return "a knocked-out character is still ranked";
        ++ranked;
    }
    // When one ranked row is left the match is decided and the leaderboard stops ranking, so
    // that row may stay ranked through its own knock-out.
    const int standing = static_cast<int>(_characters.size()) - KnockedOut();
    if ((ranked > 1 || standing > 1) && ranked != standing)
        return "a standing character is not ranked";
    for (size_t i = 0; i < order.size() && !_boardOrder.empty(); ++i) {
        const auto before = std::find(_boardOrder.begin(), _boardOrder.end(), order[i]) - _boardOrder.begin();
        if (static_cast<long>(i) < before - 1)
            return "a row climbed more than one place in a frame";
    }
    _stillFrames = counts == _boardCounts ? _stillFrames + 1 : 0;
    _boardOrder = order;
    _boardCounts = counts;
    if (_stillFrames >= static_cast<int>(rows.size())) {
        for (size_t i = 1; i < counts.size(); ++i) {
            if (counts[i - 1] < counts[i])
                return "the leaderboard settled out of order at row " + std::to_string(i);
        }
    }
    return {};
}

std::string MatchInvariants::CheckOutcome() const {
    const bool winShown = _winPanel && _winPanel->ActiveSelf();
    const bool loseShown = _losePanel && _losePanel->ActiveSelf();
    if (_decisions > 1)
        return "the match was decided " + std::to_string(_decisions) + " times";
    if (winShown && loseShown)
        return "both the win and the lose panel show";
    if (_decisions == 0 && (winShown || loseShown))
        return "a panel shows before the match was decided";
    if (_decisions == 1 && (_won ? !winShown : !loseShown))
        return std::string("the ") + (_won ? "win" : "lose") + " panel does not show after the decision";
    return {};
}

}  // namespace game
