#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/LeaderBoardManager.h"
#include "game/flow/LeaderBoardMember.h"

namespace test {

// The rules of a match that hold after every frame, checked with gtest assertions (a failed
// check is fatal to the calling test; look at HasFatalFailure after Check):
// - every standing character's stack is a staircase: column i holds i + 1 bricks of its
//   identity, as children, all connected;
// - every brick is in exactly one place: pooled (inactive, no parent, collider off), on the
//   platform (active, no parent, collectable) or in one column; none is ever destroyed;
// - nothing happens to a knocked-out character: its object stays inactive where it fell, with no
//   columns, and its stack raises no count change;
// - the leaderboard (when watched) keeps one row per character, each showing its stack's count
//   held to 0-100, ranks exactly the standing characters, lets no row climb more than one place
//   a frame, and once the counts have stood still for as many frames as it has rows (enough
//   passes for every climb), shows them in non-increasing order.
// Watch every character after the scene is built; the watcher must outlive the scene.
class MatchInvariants {
public:
    void Watch(const eng::Ref<game::BrickManager>& stack, const eng::Ref<eng::SceneObject>& root) {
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

    void WatchLeaderBoard(const eng::Ref<game::LeaderBoardManager>& board) { _board = board; }

    void Check() {
        for (const Character& character : _characters) {
            CheckKnockedOut(character);
            if (!character.knockedOut)
                CheckStaircase(*character.stack);
        }
        CheckBricks();
        if (_board)
            CheckLeaderBoard();
    }

    // The rows' stacks, top first.
    std::vector<const game::BrickManager*> BoardOrder() const {
        std::vector<const game::BrickManager*> order;
        for (const eng::Node* row : _board->GetNode().Children())
            order.push_back(row->Owner().GetComponent<game::LeaderBoardMember>()->BrickManager().Get());
        return order;
    }

    int KnockedOut() const {
        int count = 0;
        for (const Character& character : _characters)
            count += character.knockedOut ? 1 : 0;
        return count;
    }
    bool IsKnockedOut(const game::BrickManager& stack) const {
        for (const Character& character : _characters) {
            if (character.stack.Get() == &stack)
                return character.knockedOut;
        }
        return false;
    }
    size_t BricksEverSeen() const { return _everSeen.size(); }

private:
    struct Character {
        eng::Ref<game::BrickManager> stack;
        eng::Ref<eng::SceneObject> root;
        bool knockedOut = false;
        int changesAfterKnockOut = 0;
        glm::vec3 fellAt{0.0f};
        glm::quat fellFacing{1.0f, 0.0f, 0.0f, 0.0f};
    };

    struct ByObject {
        bool operator()(const eng::Ref<game::Brick>& a, const eng::Ref<game::Brick>& b) const {
            return a.Raw() < b.Raw();
        }
    };

    static void CheckStaircase(const game::BrickManager& stack) {
        const auto& columns = stack.BrickLineHeads();
        int bricks = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            ASSERT_TRUE(columns[i]) << stack.Name() << ": column " << i << " is gone";
            ASSERT_EQ(columns[i]->BrickCount(), static_cast<int>(i) + 1) << stack.Name() << ": column " << i;
            ASSERT_TRUE(columns[i]->ConnectedToPlayer()) << stack.Name() << ": column " << i;
            ASSERT_EQ(columns[i]->PlayerData(), stack.PlayerDataSo()) << stack.Name() << ": column " << i;
            for (const auto& brick : columns[i]->Bricks()) {
                ASSERT_EQ(brick->GetNode().Parent(), &columns[i]->GetNode()) << stack.Name();
                ASSERT_EQ(brick->PlayerDataSo(), stack.PlayerDataSo()) << stack.Name();
            }
            bricks += columns[i]->BrickCount();
        }
        const int n = stack.CurrentBrickCount();
        ASSERT_EQ(bricks, n * (n + 1) / 2) << stack.Name();
    }

    static void CheckKnockedOut(const Character& character) {
        if (!character.knockedOut)
            return;
        const std::string& name = character.root->Name();
        ASSERT_FALSE(character.root->ActiveSelf()) << name << " got up again";
        ASSERT_EQ(character.stack->CurrentBrickCount(), 0) << name << " holds columns after its knock-out";
        ASSERT_EQ(character.changesAfterKnockOut, 0) << name << "'s count changed after its knock-out";
        const eng::Node& node = character.root->GetNode();
        ASSERT_LT(glm::distance(node.Position(), character.fellAt), 1e-5f)
            << name << " moved after its knock-out";
        ASSERT_GT(std::abs(glm::dot(node.Rotation(), character.fellFacing)), 1.0f - 1e-6f)
            << name << " turned after its knock-out";
    }

    void CheckBricks() {
        eng::Scene& scene = eng::SceneManager::ActiveScene();
        for (const auto& brick : _everSeen)
            ASSERT_TRUE(brick) << "a brick was destroyed";
        std::set<const game::Brick*> inColumns;
        for (const auto& column : scene.FindObjectsOfType<game::BrickLineHead>(true)) {
            if (!column->GetSceneObject().ActiveSelf()) {
                ASSERT_EQ(column->BrickCount(), 0) << "a pooled column holds bricks";
                continue;
            }
            for (const auto& brick : column->Bricks())
                ASSERT_TRUE(inColumns.insert(brick.Get()).second) << "a brick in two columns";
        }
        const auto bricks = scene.FindObjectsOfType<game::Brick>(true);
        for (const auto& brick : bricks) {
            _everSeen.insert(brick);
            const eng::SceneObject& object = brick->GetSceneObject();
            const bool pooled = !object.ActiveSelf();
            const bool inColumn = inColumns.contains(brick.Get());
            const bool onPlatform = object.ActiveSelf() && !inColumn;
            ASSERT_EQ(static_cast<int>(pooled) + static_cast<int>(inColumn) + static_cast<int>(onPlatform),
                      1);
            if (pooled || onPlatform) {
                ASSERT_EQ(brick->GetNode().Parent(), nullptr) << "a loose brick has a parent";
            }
            if (pooled || inColumn) {
                ASSERT_FALSE(brick->Col()->Enabled()) << "a pooled or stacked brick can be touched";
            }
            if (onPlatform) {
                ASSERT_TRUE(brick->Col()->Enabled()) << "a brick on the platform cannot be collected";
                ASSERT_TRUE(brick->Col()->IsTrigger());
            }
        }
        ASSERT_EQ(bricks.size(), _everSeen.size()) << "a brick is missing from the scene";
    }

    void CheckLeaderBoard() {
        const std::vector<eng::Node*>& rows = _board->GetNode().Children();
        ASSERT_EQ(rows.size(), _characters.size()) << "the leaderboard lost or gained a row";
        std::vector<const game::LeaderBoardMember*> order;
        std::vector<int> counts;
        std::set<const game::BrickManager*> stacks;
        for (const eng::Node* row : rows) {
            const eng::Ref<game::LeaderBoardMember> member =
                row->Owner().GetComponent<game::LeaderBoardMember>();
            ASSERT_TRUE(member) << "a leaderboard child without a row";
            ASSERT_TRUE(stacks.insert(member->BrickManager().Get()).second) << "two rows for one stack";
            const int shown = std::min(member->BrickManager()->CurrentBrickCount(),
                                       game::LeaderBoardMember::MAX_SHOWN_COUNT);
            ASSERT_EQ(member->BrickCount(), shown) << row->Owner().Name() << "'s row shows a stale count";
            ASSERT_EQ(member->IsKilled(), IsKnockedOut(*member->BrickManager())) << row->Owner().Name();
            order.push_back(member.Get());
            counts.push_back(member->BrickCount());
        }
        int ranked = 0;
        for (const eng::Ref<game::LeaderBoardMember>& member : _board->Members()) {
            ASSERT_FALSE(member->IsKilled()) << "a knocked-out character is still ranked";
            ++ranked;
        }
        // When one ranked row is left the match is decided and the leaderboard stops ranking, so
        // that row may stay ranked through its own knock-out.
        if (ranked > 1 || _characters.size() - static_cast<size_t>(KnockedOut()) > 1) {
            ASSERT_EQ(ranked, static_cast<int>(_characters.size()) - KnockedOut())
                << "a standing character is not ranked";
        }
        for (size_t i = 0; i < order.size() && !_boardOrder.empty(); ++i) {
            const auto before =
                std::find(_boardOrder.begin(), _boardOrder.end(), order[i]) - _boardOrder.begin();
            ASSERT_GE(static_cast<long>(i), before - 1) << "a row climbed more than one place in a frame";
        }
        _stillFrames = counts == _boardCounts ? _stillFrames + 1 : 0;
        if (_stillFrames >= static_cast<int>(rows.size())) {
            for (size_t i = 1; i < counts.size(); ++i)
                ASSERT_GE(counts[i - 1], counts[i]) << "the leaderboard settled out of order at row " << i;
        }
        _boardOrder = order;
        _boardCounts = counts;
    }

    std::vector<Character> _characters;
    std::set<eng::Ref<game::Brick>, ByObject> _everSeen;
    eng::Ref<game::LeaderBoardManager> _board;
    std::vector<const game::LeaderBoardMember*> _boardOrder;  // top first, as the last check saw it
    std::vector<int> _boardCounts;
    int _stillFrames = 0;
};

}  // namespace test
