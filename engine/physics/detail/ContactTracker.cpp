#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

int ContactTracker::OpenManifold(const void* manifold) {
    int handle = 0;
    if (_freeManifolds.empty()) {
        handle = static_cast<int>(_manifolds.size());
        _manifolds.emplace_back();
    } else {
        handle = _freeManifolds.back();
        _freeManifolds.pop_back();
    }
    _manifolds[static_cast<size_t>(handle)] = {manifold, {}, 0};
    return handle;
}

void ContactTracker::CloseManifold(int handle) {
    ENG_ASSERT(handle >= 0 && static_cast<size_t>(handle) < _manifolds.size(),
               "a manifold handle was opened");
    ManifoldPairs& pairs = _manifolds[static_cast<size_t>(handle)];
    ENG_ASSERT(pairs.manifold, "a manifold closed twice");
    for (size_t i = 0; i < pairs.count; ++i)
        Count(pairs.keys[i], -1);
    pairs = {};
    _freeManifolds.push_back(handle);
}

void ContactTracker::BeginManifold(int handle) {
    ENG_ASSERT(_reading < 0, "one manifold is read at a time");
    ENG_ASSERT(Manifold(handle), "only an open manifold is read");
    _reading = handle;
    _read.count = 0;
}

bool ContactTracker::AddPoint(Collider& first, Rigidbody* firstBody, Collider& second, Rigidbody* secondBody,
                              const TouchPoint& point) {
    ENG_ASSERT(_reading >= 0, "points are added between BeginManifold and EndManifold");
    Kind kind = Kind::Trigger;
    if (!first.IsTrigger() && !second.IsTrigger()) {
        const bool dynamic =
            (firstBody && !firstBody->IsKinematic()) || (secondBody && !secondBody->IsKinematic());
        if (!dynamic)
            return false;
        kind = Kind::Collision;
    }
    Sample sample{{first.InstanceId(), second.InstanceId()},
                  _fresh.size(),
                  kind,
                  &first,
                  &second,
                  firstBody,
                  secondBody,
                  point};
    if (sample.key.first > sample.key.second) {
        std::swap(sample.key.first, sample.key.second);
        std::swap(sample.low, sample.high);
        std::swap(sample.lowBody, sample.highBody);
        std::swap(sample.point.pointOnFirst, sample.point.pointOnSecond);
        sample.point.normalOnSecond = -sample.point.normalOnSecond;
    }
    size_t at = 0;
    while (at < _read.count && _read.keys[at] != sample.key)
        ++at;
    if (at == _read.count) {
        ENG_ASSERT(at < MAX_PAIRS_PER_MANIFOLD, "more pairs than points in a manifold");
        _read.keys[at] = sample.key;
        const auto known = _pairs.find(sample.key);
        _readFresh[at] = known == _pairs.end() || !known->second.touched;
        ++_read.count;
    } else if (kind == Kind::Trigger) {
        return false;  // a trigger pair needs one point
    }
    if (!_readFresh[at])
        return false;
    _fresh.push_back(sample);
    return kind == Kind::Collision;
}

void ContactTracker::EndManifold() {
    ENG_ASSERT(_reading >= 0, "EndManifold ends a BeginManifold");
    ManifoldPairs& pairs = _manifolds[static_cast<size_t>(_reading)];
    const auto holds = [](const ManifoldPairs& in, const PairKey& key) {
        return std::find(in.keys.begin(), in.keys.begin() + static_cast<std::ptrdiff_t>(in.count), key) !=
               in.keys.begin() + static_cast<std::ptrdiff_t>(in.count);
    };
    for (size_t i = 0; i < pairs.count; ++i) {
        if (!holds(_read, pairs.keys[i]))
            Count(pairs.keys[i], -1);
    }
    for (size_t i = 0; i < _read.count; ++i) {
        if (!holds(pairs, _read.keys[i]))
            Count(_read.keys[i], +1);
    }
    pairs.keys = _read.keys;
    pairs.count = _read.count;
    _reading = -1;
}

void ContactTracker::Count(const PairKey& key, int change) {
    Pair& pair = _pairs[key];
    pair.manifolds += change;
    ENG_ASSERT(pair.manifolds >= 0, "a pair closed in more manifolds than it opened in");
    if (!pair.changed) {
        pair.changed = true;
        _changed.push_back(key);
    }
}

void ContactTracker::EndStep() {
    for (const PairKey& key : _changed) {
        const auto it = _pairs.find(key);
        if (it->second.manifolds == 0) {
            _pairs.erase(it);
        } else {
            it->second.touched = true;
            it->second.changed = false;
        }
    }
    _changed.clear();
    std::sort(_fresh.begin(), _fresh.end(), [](const Sample& a, const Sample& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    for (size_t begin = 0; begin < _fresh.size();) {
        size_t end = begin + 1;
        while (end < _fresh.size() && _fresh[end].key == _fresh[begin].key)
            ++end;
        const Sample& first = _fresh[begin];
        std::vector<ContactPoint>& points = _collected.points;
        Entered entered{first.kind, MakeSide(*first.low, first.lowBody),
                        MakeSide(*first.high, first.highBody), points.size(), 0};
        if (first.kind == Kind::Collision) {
            entered.points = end - begin;
            for (size_t i = begin; i < end; ++i) {
                const TouchPoint& point = _fresh[i].point;
                points.push_back({point.pointOnSecond, point.normalOnSecond, point.separation});
            }
            for (size_t i = begin; i < end; ++i) {
                const TouchPoint& point = _fresh[i].point;
                points.push_back({point.pointOnFirst, -point.normalOnSecond, point.separation});
            }
        }
        _collected.entered.push_back(std::move(entered));
        begin = end;
    }
    _fresh.clear();
}

void ContactTracker::Dispatch() {
    // Callbacks may run a step of their own, which collects anew.
    Batch batch = std::move(_spare);
    batch.entered.clear();
    batch.points.clear();
    std::swap(batch, _collected);
    for (const Entered& pair : batch.entered) {
        const std::span<const ContactPoint> points(batch.points);
        Deliver(pair.kind, pair.low, pair.high, points.subspan(pair.firstPoint, pair.points));
        Deliver(pair.kind, pair.high, pair.low, points.subspan(pair.firstPoint + pair.points, pair.points));
    }
    batch.entered.clear();
    batch.points.clear();
    _spare = std::move(batch);
}

void ContactTracker::Forget(const Collider& collider) {
    // Its manifolds closed as it left Bullet, so each of its pairs changed since the last step.
    const uint64_t id = collider.InstanceId();
    for (const PairKey& key : _changed) {
        if (key.first == id || key.second == id)
            _pairs.find(key)->second.touched = false;
    }
}

ContactTracker::Side ContactTracker::MakeSide(Collider& collider, Rigidbody* body) {
    Side side{Ref<Collider>(collider), {}};
    if (body && &body->GetSceneObject() != &collider.GetSceneObject())
        side.bodyObject = Ref<SceneObject>(body->GetSceneObject());
    return side;
}

void ContactTracker::Deliver(Kind kind, const Side& self, const Side& other,
                             std::span<const ContactPoint> contacts) {
    // An earlier callback of this dispatch may have switched either collider off.
    const auto running = [](const Ref<Collider>& collider) {
        return collider && collider->IsActiveAndEnabled();
    };
    if (!running(self.collider) || !running(other.collider))
        return;
    // Taken while in use: a callback that delivers in turn gets a vector of its own.
    std::vector<Ref<Component>> receivers = std::move(_receivers);
    receivers.clear();
    for (const Ref<SceneObject>& object :
         {Ref<SceneObject>(self.collider->GetSceneObject()), self.bodyObject}) {
        if (!object)
            continue;
        for (const auto& component : object->Components())
            receivers.emplace_back(component.get());
    }
    Collision collision;
    if (kind == Kind::Collision)
        collision = {other.collider, Ref<SceneObject>(other.collider->GetSceneObject()), contacts};
    for (const Ref<Component>& receiver : receivers) {
        if (!receiver || !other.collider)
            continue;
        if (kind == Kind::Trigger) {
            Engine::SendTriggerEnter(*receiver, *other.collider);
        } else {
            Engine::SendCollisionEnter(*receiver, collision);
        }
    }
    receivers.clear();
    _receivers = std::move(receivers);
}

}  // namespace eng
