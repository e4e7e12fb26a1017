#include "game/foundation/Pool.h"

#include "engine/core/Prefab.h"

namespace game {

void Pool::OnCreate() {
    pool = PoolPattern(_obj, _itemCount, _hideFlag, _oldestFirst);
}

}  // namespace game
