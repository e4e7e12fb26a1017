#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void ContactTracker::BeginStep() {
    _current.clear();
    _fresh.clear();
}

bool ContactTracker::AddPoint(Collider& first, Rigidbody* firstBody, Collider& second, Rigidbody* secondBody,
                              const TouchPoint& point) {
    Kind kind = Kind::Trigger;
    if (!first.IsTrigger() && !second.IsTrigger()) {
        const bool dynamic =
            (firstBody && !firstBody->IsKinematic()) || (secondBody && !secondBody->IsKinematic());
        if (!dynamic)
            return false;
        kind = Kind::Collision;
    }
    Sample sample{
        {first.InstanceId(), second.InstanceId()}, kind, &first, &second, firstBody, secondBody, point};
    if (sample.key.first > sample.key.second) {
        std::swap(sample.key.first, sample.key.second);
        std::swap(sample.low, sample.high);
        std::swap(sample.lowBody, sample.highBody);
        std::swap(sample.point.pointOnFirst, sample.point.pointOnSecond);
        sample.point.normalOnSecond = -sample.point.normalOnSecond;
    }
    // A manifold's points arrive together: one key per run of them is enough.
    if (_current.empty() || _current.back() != sample.key)
        _current.push_back(sample.key);
    if (std::binary_search(_touching.begin(), _touching.end(), sample.key))
        return false;
    // A trigger pair needs no point.
    if (kind == Kind::Trigger && !_fresh.empty() && _fresh.back().key == sample.key)
        return false;
    _fresh.push_back(sample);
    return kind == Kind::Collision;
}

void ContactTracker::EndStep() {
    std::sort(_current.begin(), _current.end());
    _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
    _touching.swap(_current);
    std::stable_sort(_fresh.begin(), _fresh.end(),
                     [](const Sample& a, const Sample& b) { return a.key < b.key; });
    for (size_t begin = 0; begin < _fresh.size();) {
        size_t end = begin + 1;
        while (end < _fresh.size() && _fresh[end].key == _fresh[begin].key)
            ++end;
        const Sample& first = _fresh[begin];
        Entered entered{first.kind, MakeSide(*first.low, first.lowBody),
                        MakeSide(*first.high, first.highBody)};
        if (first.kind == Kind::Collision) {
            for (size_t i = begin; i < end; ++i) {
                const TouchPoint& point = _fresh[i].point;
                entered.low.contacts.push_back({point.pointOnSecond, point.normalOnSecond, point.separation});
                entered.high.contacts.push_back(
                    {point.pointOnFirst, -point.normalOnSecond, point.separation});
            }
        }
        _entered.push_back(std::move(entered));
        begin = end;
    }
    _fresh.clear();
}

void ContactTracker::Dispatch() {
    // Callbacks may run a step of their own, which fills _entered anew.
    std::vector<Entered> entered = std::move(_dispatching);
    entered.clear();
    entered.swap(_entered);
    for (const Entered& pair : entered) {
        Deliver(pair.kind, pair.low, pair.high);
        Deliver(pair.kind, pair.high, pair.low);
    }
    entered.clear();
    _dispatching = std::move(entered);
}

void ContactTracker::Forget(const Collider& collider) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(_touching, [id](const PairKey& key) { return key.first == id || key.second == id; });
}

ContactTracker::Side ContactTracker::MakeSide(Collider& collider, Rigidbody* body) {
    Side side{Ref<Collider>(collider), {}, {}};
    if (body && &body->GetSceneObject() != &collider.GetSceneObject())
        side.bodyObject = Ref<SceneObject>(body->GetSceneObject());
    return side;
}

void ContactTracker::Deliver(Kind kind, const Side& self, const Side& other) {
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
    if (kind == Kind::Collision) {
        collision = {other.collider, Ref<SceneObject>(other.collider->GetSceneObject()), self.contacts};
    }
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
