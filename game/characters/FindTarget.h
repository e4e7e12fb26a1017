#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/OwnedEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Collider;
}

namespace game {

class Brick;
class PlayerDataSo;

// Looks for a brick of one identity around its node: a sphere query per frame whose radius
// grows by `radius` each frame (radius, 2 x radius, ...) until it holds a brick of that identity,
// whose position is then reported once. The first such brick among the colliders the buffer took
// (in the query's order) wins, not necessarily the nearest. While none exists the search goes on
// growing, until the object is deactivated or destroyed.
//
// A query that fills the buffer without the wanted brick may have left it out, and a sphere that
// has grown over the whole platform would keep returning the same colliders in the same order:
// the buffer then doubles and the next frame asks again at the same radius, so a brick of the
// identity that exists is always found. The buffer grows only while the scene holds more
// colliders than it ever did; in steady play nothing is allocated.
class FindTarget : public BaseComponent {
public:
    static constexpr float DEFAULT_RADIUS = 5.0f;  // world units
    static constexpr int DEFAULT_MAX_COLLIDERS = 10;

    // The position of the brick found.
    eng::OwnedEvent<void(glm::vec3), FindTarget> onFoundTarget;

    // Scene data, read at creation.
    void SetLayerMask(eng::LayerMask layerMask) { _layerMask = layerMask; }
    void SetRadius(float radius) { _radius = radius; }
    // The buffer's first capacity.
    void SetMaxColliders(int maxColliders) { _maxColliders = maxColliders; }

    // The radius of the current (or next) query.
    float CurrentRad() const { return _currentRad; }
    bool IsSearching() const { return _isSearching; }

    // Starts a search for bricks of `playerDataSo`. A search already running starts over for
    // the new identity, from the first radius: there is never more than one query per frame.
    void OverlapSphere(eng::Ref<PlayerDataSo> playerDataSo);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    eng::Routine OverlapSphere();

    eng::LayerMask _layerMask = eng::LayerMask::All();
    float _radius = DEFAULT_RADIUS;  // world units: the first search radius and its step
    int _maxColliders = DEFAULT_MAX_COLLIDERS;
    eng::Ref<Brick> _tempTargetBrick;
    float _currentRad = 0.0f;  // world units
    eng::Ref<PlayerDataSo> _playerDataSo;
    // Made at creation, grown when a query fills it: the queries fill it in place.
    std::vector<eng::Ref<eng::Collider>> _results;
    eng::RoutineHandle _search;  // may name a search that has ended
    bool _isSearching = false;
};

}  // namespace game
