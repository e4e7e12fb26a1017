#include "game/foundation/PoolPattern.h"

#include <algorithm>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"

namespace game {

PoolPattern::PoolPattern(eng::Ref<eng::Prefab> templateObj, int itemCount, int hideFlag, bool oldestFirst)
    : _template(std::move(templateObj)), _hideFlag(hideFlag) {
    FillPool(itemCount, oldestFirst);
}

eng::Ref<BaseComponent> PoolPattern::Pull() {
    return PullOjb();
}

void PoolPattern::Push(eng::Ref<BaseComponent> obj) {
    // The callback runs before storing, so a copy whose callback throws does not enter the pool.
    obj->OnGiveToPool();
    _pool.push_back(std::move(obj));
}

void PoolPattern::FillPool(int count, bool oldestFirst) {
    std::vector<eng::Ref<BaseComponent>> made;
    made.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        made.push_back(MakeCopy());
        // The engine keeps hide flags on objects only; giving the copy back sets them again.
        made.back()->GetSceneObject().SetHideFlags(_hideFlag);
        ++_madeUpFront;
        if (!oldestFirst)
            Push(made.back());
    }
    if (oldestFirst) {
        for (auto copy = made.rbegin(); copy != made.rend(); ++copy)
            Push(*copy);
    }
}

eng::Ref<BaseComponent> PoolPattern::PullOjb() {
    eng::Ref<BaseComponent> obj;
    if (PoolIsEmpty()) {
        obj = MakeCopy();
        obj->SetName(obj->Name() + std::to_string(_counter));
        ++_counter;
        // Room for every copy there is, so that giving one back never allocates.
        _pool.reserve(static_cast<size_t>(_madeUpFront + _counter));
    } else {
        obj = std::move(_pool.back());
        _pool.pop_back();
    }
    obj->OnGetFromPool();
    return obj;
}

bool PoolPattern::PoolIsEmpty() const {
    return _pool.empty();
}

eng::Ref<BaseComponent> PoolPattern::MakeCopy() const {
    return _template->Instantiate().GetComponent<BaseComponent>();
}

}  // namespace game
