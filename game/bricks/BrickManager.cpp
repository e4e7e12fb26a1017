#include "game/bricks/BrickManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/CharacterBase.h"
#include "game/actors/PlayerDataSo.h"
#include "game/actors/RagDoll.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickLineHead.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/bricks/StackLayers.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/GameManager.h"
#include "game/foundation/DebugHelper.h"
#include "game/foundation/Defs.h"
#include "game/foundation/PoolManager.h"

namespace game {

eng::Node* BrickManager::Player() const {
    return _playerObj ? &_playerObj->GetNode() : nullptr;
}

void BrickManager::OnUpdate() {
    MoveBrickHolders();
    if (!_actionStack.empty() && !_isProcessing) {
        _isProcessing = true;
        const StackAction action = std::move(_actionStack.back());
        _actionStack.pop_back();
        Run(action);
    }
}

void BrickManager::AddActionToStack(StackAction actionToAdd) {
    _actionStack.push_back(std::move(actionToAdd));
}

void BrickManager::Run(const StackAction& action) {
    // Whatever the action does, the stack must be able to serve the next one.
    struct EndProcess {
        BrickManager* self;
        float delay;
        ~EndProcess() {
            if (std::abs(delay) > 0.001f) {
                eng::Tweens::DelayedCall(delay, [s = self] { s->_isProcessing = false; }).SetLink(*self);
            } else {
                self->_isProcessing = false;
            }
        }
    } endProcess{this, action.delayToEndProcess};
    switch (action.kind) {
        case StackAction::Kind::Collect:
            Collect(action.brick, action.life);
            break;
        case StackAction::Kind::Hit:
            OnHit();
            break;
    }
}

void BrickManager::OnTriggerEnter(eng::Collider& other) {
    if (_isCollectingBrick || _isLoosingBrick)
        return;
    const eng::Ref<Brick> brick = other.GetSceneObject().GetComponent<Brick>();
    if (brick && brick->PlayerDataSo() && brick->PlayerDataSo() == _playerDataSo) {
        AddActionToStack({.kind = StackAction::Kind::Collect, .brick = brick, .life = brick->Life()});
        return;
    }
    if (OnceTriggered())
        return;
    _interactedBrickLineHead = other.GetSceneObject().GetComponent<BrickLineHead>();
    if (!_interactedBrickLineHead || !_interactedBrickLineHead->ConnectedToPlayer() ||
        _interactedBrickLineHead->PlayerData() == _playerDataSo) {
        return;
    }
    DebugHelper::LogYellow("OBJECT HIT : ", GetNode().Owner().Name(),
                           " --  OBJECT BEING HIT : ", _interactedBrickLineHead->PlayerData()->Name());
    AddActionToStack({.kind = StackAction::Kind::Hit});
}

void BrickManager::Collect(const eng::Ref<Brick>& brick, unsigned life) {
    // Both of the stack's colliders report the same brick, so one contact can push two
    // collections. The pool hands a collected brick out again at once and a creator may place
    // it elsewhere, in another identity even, before the second runs: only the life the contact
    // saw may be collected.
    if (!brick || brick->Life() != life)
        return;
    brick->OnCollected(CurrentBrickCount(), &GetNode());
    _isCollectingBrick = true;
    onBrickCollected.Invoke();
    if (_isPlayer)
        eng::Haptics::Play(eng::HapticKind::Light);
    _characterBase->PlayJumpAnim();
    std::erase_if(_pendingColumns, [](const eng::Tween& call) { return !call.IsActive(); });
    _pendingColumns.push_back(
        eng::Tweens::DelayedCall(ADD_BRICK_DELAY_SECONDS, [this] { AddBrick(); }).SetLink(*this));
}

void BrickManager::AddBrick() {
    const int n = CurrentBrickCount();
    LocalPositionCalculator& slots = LocalPositionCalculator::Instance();
    // The slot grid bounds the stack: n + 1 columns need upward slot n + 1. At the bound the
    // collected brick is spent without a new column, and the stack goes on reacting. The warning
    // comes once until the stack grows again: a full stack that goes on collecting would build
    // the same line for every brick.
    if (n + 1 >= slots.PositionCount()) {
        if (!_fullWarned)
            eng::Log::Warning("STACK FULL : " + RootName() + " stays at " + std::to_string(n) + " columns");
        _fullWarned = true;
        _isCollectingBrick = false;
        return;
    }
    _fullWarned = false;
    onBrickCountChanged.Invoke(n + 1);
    eng::Tweens::MoveY(_playerObj->GetNode(), slots.GetUpwardPosWithIndex(n + 1).y, RISE_SECONDS)
        .SetSnapping(false)
        .SetLink(*_playerObj);
    MakeColumn(n + 1, [this] { _isCollectingBrick = false; });
}

void BrickManager::StartWithColumns(int count) {
    const int columns = std::min(count, LocalPositionCalculator::Instance().PositionCount() - 1);
    if (columns <= 0)
        return;
    for (int bricks = 1; bricks <= columns; ++bricks)
        MakeColumn(bricks, {});
    _playerObj->GetNode().SetLocalPosition(
        {_playerObj->GetNode().LocalPosition().x,
         LocalPositionCalculator::Instance().GetUpwardPosWithIndex(columns).y,
         _playerObj->GetNode().LocalPosition().z});
    onBrickCountChanged.Invoke(columns);
}

void BrickManager::MakeColumn(int bricks, const std::function<void()>& onEnd) {
    // Dropped columns wait in their pool: a new one is one of them when there is any.
    _tempCreatedBrickLineHead = PoolManager::Instance().brickLineHeadPool->pool.Pull<BrickLineHead>();
    _tempCreatedBrickLineHead->GetNode().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    int layer = _playerDataSo->layerOfPlayer;
    if (const std::string problem = StackLayers::IdentityLayerProblem(*_playerDataSo); !problem.empty()) {
        // An identity that slipped past its checks still gets its column, or the stack would
        // wait for it forever.
        eng::Log::Error(problem + "; the column of " + RootName() + " goes on the default layer");
        layer = eng::LayerMask::DEFAULT_LAYER;
    }
    _tempCreatedBrickLineHead->SetBrickHolderVariables(bricks, layer, _playerDataSo,
                                                       eng::Ref<BrickManager>(this), onEnd);
    _brickLineHeads.push_back(_tempCreatedBrickLineHead);
}

void BrickManager::OnHit() {
    if (_isCollectingBrick)
        return;
    // Every contact that reaches the column test overwrites the remembered column, so by now it
    // may be absent, dropped meanwhile, one of this stack's own, or left lying by a stack that
    // was destroyed since the contact: none of them is a rival's column to hit, and the action
    // ends here.
    const eng::Ref<BrickLineHead> touched = _interactedBrickLineHead;
    if (!touched || !touched->ConnectedToPlayer() || touched->PlayerData() == _playerDataSo)
        return;
    const eng::Ref<BrickManager> owner = touched->BrickManager();
    if (!owner)
        return;
    SetOnceTriggered(true);
    const int k = touched->BrickCount();
    const int n = CurrentBrickCount();
    onHitColumn.Invoke(owner, k);
    if (k < n) {
        owner->OnHitAtIndex(k);
    } else {
        // The mask's raw value is used as a layer number.
        const eng::LayerMask ignoreLayer = GameManager::Instance().interactionIgnoreLayer;
        if (const std::string problem = StackLayers::IgnoreLayerProblem(ignoreLayer); problem.empty()) {
            GetSceneObject().SetLayer(static_cast<int>(ignoreLayer.value));
        } else {
            eng::Log::Error(problem + "; " + RootName() + " keeps its layer");
        }
        OnHitAtIndex(k);
    }
    if (_isPlayer || (owner && owner->IsPlayer()))
        eng::Haptics::Play(eng::HapticKind::Success);
    eng::Tweens::DelayedCall(HIT_BLOCK_SECONDS, [this] { SetOnceTriggered(false); }).SetLink(*this);
}

void BrickManager::SetOnceTriggered(bool onceTriggered) {
    if (_onceTriggered == onceTriggered)
        return;
    _onceTriggered = onceTriggered;
    if (onceTriggered) {
        eng::Tweens::DelayedCall(ONCE_TRIGGERED_CLEAR_SECONDS, [this] {
            _onceTriggered = false;
        }).SetLink(*this);
    }
}

void BrickManager::OnHitAtIndex(int index) {
    DebugHelper::LogRed("HIT INDEX : ", index, " NAME : ", RootName());
    _isLoosingBrick = true;
    DropBrickHolders(index);
}

void BrickManager::DropBrickHolders(int index) {
    RemoveBrickLineHeads(index, GetNode().Position());
    onBrickCountChanged.Invoke(CurrentBrickCount());
    if (_brickLineHeads.empty()) {
        DropPlayer();
    } else {
        Decrease(index);
    }
}

void BrickManager::RemoveBrickLineHeads(int index, glm::vec3 pos) {
    for (int i = 0; i < index && !_brickLineHeads.empty(); ++i) {
        const eng::Ref<BrickLineHead> oldest = _brickLineHeads.front();
        oldest->DropBricks(pos);
        _brickLineHeads.erase(_brickLineHeads.begin());
    }
}

void BrickManager::Decrease(int count) {
    DebugHelper::LogRed("FLIP PLAYER : ", RootName());
    _characterBase->PlayFlipAnim();
    const float height = LocalPositionCalculator::Instance().GetUpwardPosWithIndex(CurrentBrickCount()).y;
    eng::Tweens::LocalJump(_playerObj->GetNode(), {0.0f, height, 0.0f}, static_cast<float>(count) * 0.5f, 1,
                           static_cast<float>(count) * 0.15f)
        .SetSnapping(false)
        .SetEase(eng::EaseType::OutCirc)
        .SetLink(*_playerObj);
    for (int i = 0; i < count; ++i) {
        for (const eng::Ref<BrickLineHead>& column : _brickLineHeads)
            column->RemoveLastBrick();
    }
    _isLoosingBrick = false;
}

void BrickManager::DropPlayer() {
    DebugHelper::LogRed("DROP PLAYER : ", RootName());
    // Nothing of a knocked-out character may happen later: no column from a collection made
    // just before, no count after the kill, no action left to run.
    for (eng::Tween& call : _pendingColumns)
        call.Kill();
    _pendingColumns.clear();
    _actionStack.clear();
    onKilled.Invoke();
    if (const eng::Ref<AllPlayerData> registry = GameManager::Instance().AllPlayerData())
        registry->OnKnockedOut(_playerDataSo);
    if (_isPlayer)
        WinLoseManager::onGameEnded.Invoke(false);
    _ragDoll->GetNode().Detach();
    _ragDoll->ActivateRagDoll(true);
    _ragDoll->AddForceToRagDoll(eng::Random::InsideUnitSphere() * RAGDOLL_FORCE);
    if (eng::Node* root = GetNode().Parent())
        root->Owner().SetActive(false);
}

void BrickManager::MoveBrickHolders() {
    if (_brickLineHeads.empty())
        return;
    eng::Node& newest = _brickLineHeads.back()->GetNode();
    newest.SetPosition(GetNode().Position());
    newest.SetEulerAngles(GetNode().EulerAngles());
    const float dt = eng::Time::DeltaTime();
    const float rotationWeight = std::clamp(dt * _rotLerpMult, 0.0f, 1.0f);
    const float positionWeight = std::clamp(dt * _posLerpMult, 0.0f, 1.0f);
    for (size_t i = 0; i + 1 < _brickLineHeads.size(); ++i) {
        eng::Node& follower = _brickLineHeads[i]->GetNode();
        const eng::Node& leader = _brickLineHeads[i + 1]->GetNode();
        const glm::quat leaderRotation = leader.Rotation();
        const glm::vec3 leaderPosition = leader.Position();
        follower.SetRotation(eng::Rotation::Nlerp(follower.Rotation(), leaderRotation, rotationWeight));
        const glm::vec3 position = follower.Position();
        follower.SetPosition(position + (leaderPosition - position) * positionWeight);
    }
}

void BrickManager::OnCollisionEnter(const eng::Collision& other) {
    if (!other.sceneObject)
        return;
    if (other.sceneObject->CompareTag(Defs::TAG_WALL_AI)) {
        onHitAiWall.Invoke();
    } else if (other.sceneObject->CompareTag(Defs::TAG_WALL_PLAYER)) {
        onHitPlayerWall.Invoke();
    } else {
        return;
    }
    eng::Haptics::Play(eng::HapticKind::Rigid);
}

const std::string& BrickManager::RootName() const {
    const eng::Node* root = GetNode().Parent();
    return root ? root->Owner().Name() : GetNode().Owner().Name();
}

}  // namespace game
