#pragma once

#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Prefab;
}

namespace game {

// A last-in-first-out pool of copies of a template prefab. The pooled part of a copy is the
// first BaseComponent on the copy's root. Taking reuses the copy given back last, or makes a new
// one when the pool is empty; giving back deactivates the copy and stores it. The pool does not
// check where a copy came from or whether it is already stored: give each copy back once, and
// only to its own pool. A default-constructed pool has no template, so a take from it fails
// with NullReferenceError.
class PoolPattern {
public:
    PoolPattern() = default;
    // Makes itemCount copies up front and gives each back at once: the last made is taken first,
    // or, with `oldestFirst`, the first made (copies given back are still taken before them).
    PoolPattern(eng::Ref<eng::Prefab> templateObj, int itemCount, int hideFlag, bool oldestFirst = false);
    PoolPattern(PoolPattern&&) = default;
    PoolPattern& operator=(PoolPattern&&) = default;
    PoolPattern(const PoolPattern&) = delete;
    PoolPattern& operator=(const PoolPattern&) = delete;

    // The copy, taken out: detached to the root and active (BaseComponent::OnGetFromPool).
    eng::Ref<BaseComponent> Pull();
    // As Pull, seen as a T; throws InvalidCastError when the copy is not a T.
    template <class T>
    eng::Ref<T> Pull() {
        const eng::Ref<BaseComponent> obj = PullOjb();
        eng::Ref<T> typed = obj.As<T>();
        if (obj && !typed)
            throw eng::InvalidCastError();
        return typed;
    }
    // Calls the copy's OnGiveToPool, then stores it; an absent copy throws NullReferenceError.
    void Push(eng::Ref<BaseComponent> obj);
    // Copies taken and not given back: those in play.
    int TakenCount() const { return _madeUpFront + _counter - static_cast<int>(_pool.size()); }

private:
    void FillPool(int count, bool oldestFirst);
    eng::Ref<BaseComponent> PullOjb();
    bool PoolIsEmpty() const;
    eng::Ref<BaseComponent> MakeCopy() const;

    std::vector<eng::Ref<BaseComponent>> _pool;  // the top is the back
    eng::Ref<eng::Prefab> _template;
    int _hideFlag = 0;
    int _madeUpFront = 0;
    int _counter = 0;  // copies made on demand so far
};

}  // namespace game
