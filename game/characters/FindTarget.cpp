/*
 * Runs the brick search as a routine that does one query per frame. The public OverlapSphere
 * stores the identity and replaces a routine that is still running; the private one queries, tests
 * the colliders, then either reports and ends or adjusts the radius or the buffer and waits.
 * _isSearching links the two: it tells the starter whether _search still names a live routine.
 */
#include "game/characters/FindTarget.h"

#include <algorithm>
#include <span>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/bricks/Brick.h"

namespace game {

void FindTarget::OnCreate() {
    _currentRad = _radius;
    // At least one slot is needed: an empty buffer would count as full at 0 hits, and doubling 0
    // stays 0, so the radius would never grow.
    _results.assign(static_cast<size_t>(std::max(_maxColliders, 1)), {});
}

void FindTarget::OnDisable() {
    BaseComponent::OnDisable();
    // The engine ends the routine with the object.
    _isSearching = false;
}

void FindTarget::OverlapSphere(eng::Ref<PlayerDataSo> playerDataSo) {
    _playerDataSo = std::move(playerDataSo);
    if (_isSearching)
        StopRoutine(_search);
    _search = StartRoutine(OverlapSphere());
}

eng::Routine FindTarget::OverlapSphere() {
    _isSearching = true;
    _currentRad = _radius;
    while (true) {
        const int stored = eng::Physics::OverlapSphere(
            GetNode().Position(), _currentRad, std::span<eng::Ref<eng::Collider>>(_results), _layerMask);
        for (int i = 0; i < stored; ++i) {
            eng::Collider& collider = *_results[static_cast<size_t>(i)];
            _tempTargetBrick = collider.GetSceneObject().GetComponent<Brick>();
            if (!_tempTargetBrick || _tempTargetBrick->PlayerDataSo() != _playerDataSo)
                continue;
            // The position is copied and the search state reset before the event fires, so a
            // search started by a listener is not overwritten afterwards.
            const glm::vec3 position = collider.GetNode().Position();
            _tempTargetBrick = {};
            _currentRad = _radius;
            // A listener may start the next search from the report.
            _isSearching = false;
            onFoundTarget.Invoke(position);
            co_return;
        }
        _tempTargetBrick = {};
        // With 10 slots, 10 hits double the buffer to 20 at the same radius; 9 hits at radius 5
        // keep the buffer and widen the next query to 10.
        if (stored == static_cast<int>(_results.size())) {
            _results.resize(_results.size() * 2);
        } else {
            _currentRad += _radius;
        }
        co_await eng::NextFrame{};
    }
}

}  // namespace game
