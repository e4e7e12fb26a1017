#pragma once

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class Brick;
class BrickManager;
class LeaderBoardManager;
class LeaderBoardMember;
class WinLoseManager;

// The rules of a match that hold after every frame, for the tests and the soak to check:
// - every standing character's stack is a staircase: column i holds i + 1 bricks of its
//   identity, as children, all connected;
// - every brick is in exactly one place: pooled (inactive, no parent, collider off), on the
//   platform (active, no parent, collectable) or in one column; none is ever destroyed;
// - nothing happens to a knocked-out character: its object stays inactive where it fell, with no
//   columns, and its stack raises no count change;
// - the leaderboard (when watched) keeps one row per character, each showing its stack's count
//   held to 0-100, ranks exactly the standing characters, lets no row climb more than one place
//   a frame, and once the counts have stood still for as many frames as it has rows (enough
//   passes for every climb), shows them in non-increasing order;
// - the outcome (when watched) is decided at most once, shows one panel at most, and the panel
//   shown is the decision's and stays.
// Watch every character after the scene is built; the watcher must outlive the scene, whose
// events keep pointing at it.
class MatchInvariants {
public:
    void Watch(const eng::Ref<BrickManager>& stack, const eng::Ref<eng::SceneObject>& root);
    void WatchLeaderBoard(const eng::Ref<LeaderBoardManager>& board) { _board = board; }
    void WatchOutcome(const eng::Ref<WinLoseManager>& outcome, const eng::Ref<eng::SceneObject>& winPanel,
                      const eng::Ref<eng::SceneObject>& losePanel);

    // The rules broken after this frame, one line each; empty when all hold. Each rule stops at
    // its first break, as what follows a broken rule says little more.
    std::vector<std::string> Check();

    // The rows' stacks, top first.
    std::vector<const BrickManager*> BoardOrder() const;
    int KnockedOut() const;
    bool IsKnockedOut(const BrickManager& stack) const;
    size_t BricksEverSeen() const { return _everSeen.size(); }
    int Decisions() const { return _decisions; }

private:
    struct Character {
        eng::Ref<BrickManager> stack;
        eng::Ref<eng::SceneObject> root;
        bool knockedOut = false;
        int changesAfterKnockOut = 0;
        glm::vec3 fellAt{0.0f};
        glm::quat fellFacing{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static std::string CheckStaircase(const BrickManager& stack);
    static std::string CheckKnockedOut(const Character& character);
    std::string CheckBricks();
    std::string CheckLeaderBoard();
    std::string CheckOutcome() const;

    std::vector<Character> _characters;
    std::vector<eng::Ref<Brick>> _everSeen;
    std::unordered_set<const Brick*> _seen;  // the bricks of _everSeen
    std::vector<Brick*> _bricks;             // this frame's, kept for its buffer
    std::unordered_set<const Brick*> _inColumns;
    eng::Ref<LeaderBoardManager> _board;
    std::vector<const LeaderBoardMember*> _boardOrder;  // top first, as the last check saw it
    std::vector<int> _boardCounts;
    int _stillFrames = 0;
    eng::Ref<eng::SceneObject> _winPanel;
    eng::Ref<eng::SceneObject> _losePanel;
    bool _outcomeWatched = false;
    int _decisions = 0;
    bool _won = false;  // the first decision's result
};

}  // namespace game
