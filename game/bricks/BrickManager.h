#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/BaseComponent.h"

namespace game {

class Brick;
class BrickLineHead;
class CharacterBase;
class PlayerDataSo;
class RagDoll;

// A character's load: a staircase of columns (oldest, one brick, first; newest, tallest, last)
// that trails behind the character, whose model stands on top of the tallest. Contacts become
// actions on a last-in-first-out stack served one per frame: collecting a brick of the
// character's identity adds a column one brick taller 0.1 s later; touching a rival's column of
// k bricks with n columns of one's own takes the rival's k oldest columns (and k bricks off each
// of the others) when k < n, and knocks oneself out otherwise. All delays run in unscaled time.
class BrickManager : public BaseComponent {
public:
    static constexpr float ADD_BRICK_DELAY_SECONDS = 0.1f;
    static constexpr float RISE_SECONDS = 0.15f;
    static constexpr float HIT_BLOCK_SECONDS = 1.0f;
    static constexpr float ONCE_TRIGGERED_CLEAR_SECONDS = 2.0f;
    static constexpr float RAGDOLL_FORCE = 50.0f;

    eng::OwnedEvent<void(), BrickManager> onHitAiWall;
    eng::OwnedEvent<void(), BrickManager> onHitPlayerWall;
    // The new column count, after every gain and every loss.
    eng::OwnedEvent<void(int), BrickManager> onBrickCountChanged;
    eng::OwnedEvent<void(), BrickManager> onKilled;
    eng::OwnedEvent<void(), BrickManager> onBrickCollected;
    // A hit as it is decided: the rival's stack whose column of k bricks this stack ran into.
    // Raised before either count changes, for tools that follow a match.
    eng::OwnedEvent<void(const eng::Ref<BrickManager>& columnOwner, int k), BrickManager> onHitColumn;

    // The number of columns (not of bricks).
    int CurrentBrickCount() const { return static_cast<int>(_brickLineHeads.size()); }
    // The character's visible model, lifted to the stack's height; absent until set.
    eng::Node* Player() const;
    eng::Ref<game::PlayerDataSo> PlayerDataSo() const { return _playerDataSo; }
    bool IsPlayer() const { return _isPlayer; }
    const std::vector<eng::Ref<BrickLineHead>>& BrickLineHeads() const { return _brickLineHeads; }

    // Scene data.
    void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }
    void SetPlayerDataSo(eng::Ref<game::PlayerDataSo> playerDataSo) {
        _playerDataSo = std::move(playerDataSo);
    }
    void SetRagDoll(eng::Ref<RagDoll> ragDoll) { _ragDoll = std::move(ragDoll); }
    void SetCharacterBase(eng::Ref<CharacterBase> characterBase) {
        _characterBase = std::move(characterBase);
    }
    void SetPlayerObj(eng::Ref<eng::SceneObject> playerObj) { _playerObj = std::move(playerObj); }
    void SetPlayerAnim(eng::Ref<eng::Animator> playerAnim) { _playerAnim = std::move(playerAnim); }
    void SetPosLerpMult(float perSecond) { _posLerpMult = perSecond; }
    void SetRotLerpMult(float perSecond) { _rotLerpMult = perSecond; }
    // Room for the tallest stack the slot grid allows, so that a growing stack allocates nothing.
    void SetMostColumns(int columns) { _brickLineHeads.reserve(static_cast<size_t>(std::max(columns, 0))); }
    void SetBrickLineHeads(std::vector<eng::Ref<BrickLineHead>> columns) {
        _brickLineHeads = std::move(columns);
    }
    // Gives the stack `count` columns of 1, 2, ... count bricks at once, as a scene that lists
    // them does (at most what the slot grid holds), with the model on top: a head start before
    // the match's first collection.
    void StartWithColumns(int count);

protected:
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& other) override;

private:
    // What a contact asks of the stack, served one a frame, newest first. Plain data rather than
    // a callable, so that pushing one allocates nothing.
    struct StackAction {
        enum class Kind { Collect, Hit };
        Kind kind;
        eng::Ref<Brick> brick{};  // Collect: the brick touched, in the life it was touched in
        unsigned life = 0;
        float delayToEndProcess = 0.0f;
    };

    void AddActionToStack(StackAction actionToAdd);
    void Run(const StackAction& action);
    void Collect(const eng::Ref<Brick>& brick, unsigned life);
    void OnHit();
    void OnHitAtIndex(int index);
    void DropBrickHolders(int index);
    void RemoveBrickLineHeads(int index, glm::vec3 pos);
    void Decrease(int count);
    void DropPlayer();
    void MoveBrickHolders();
    void AddBrick();
    // A column of `bricks` from the column pool, appended as the newest; `onEnd` (may be empty)
    // runs once it is filled.
    void MakeColumn(int bricks, const std::function<void()>& onEnd);
    bool OnceTriggered() const { return _onceTriggered; }
    void SetOnceTriggered(bool onceTriggered);
    // The name of the character's root (the parent of the stack's node), for the log lines.
    const std::string& RootName() const;

    bool _isPlayer = false;
    eng::Ref<game::PlayerDataSo> _playerDataSo;
    eng::Ref<RagDoll> _ragDoll;
    eng::Ref<CharacterBase> _characterBase;
    eng::Ref<eng::SceneObject> _playerObj;
    eng::Ref<eng::Animator> _playerAnim;  // scene data that no operation uses
    float _posLerpMult = 0.0f;            // per second
    float _rotLerpMult = 0.0f;            // per second
    std::vector<eng::Ref<BrickLineHead>> _brickLineHeads;
    bool _isCollectingBrick = false;
    bool _fullWarned = false;  // since the stack last grew
    bool _isLoosingBrick = false;
    eng::Ref<BrickLineHead> _tempCreatedBrickLineHead;
    eng::Ref<BrickLineHead> _interactedBrickLineHead;
    bool _onceTriggered = false;
    std::vector<StackAction> _actionStack;  // the top is the back
    bool _isProcessing = false;
    // The delayed AddBrick calls of collections not yet built; a knock-out cancels them.
    std::vector<eng::Tween> _pendingColumns;
};

}  // namespace game
