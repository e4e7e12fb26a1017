#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/PoolPattern.h"

namespace eng {
class Prefab;
}

namespace game {

// One pool of the scene: the template, how many copies to make up front and their hide flags
// are scene data (set before the component is created); the pool proper is built at creation.
class Pool : public eng::Component {
public:
    // Empty until this component is created.
    PoolPattern pool;

    void SetObj(eng::Ref<eng::Prefab> obj) { _obj = std::move(obj); }
    // `oldestFirst`: see PoolPattern.
    void SetItemCount(int itemCount, bool oldestFirst = false) {
        _itemCount = itemCount;
        _oldestFirst = oldestFirst;
    }
    void SetHideFlag(int hideFlag) { _hideFlag = hideFlag; }

protected:
    void OnCreate() override;

private:
    eng::Ref<eng::Prefab> _obj;
    int _itemCount = 0;
    bool _oldestFirst = false;
    int _hideFlag = 0;
};

}  // namespace game
