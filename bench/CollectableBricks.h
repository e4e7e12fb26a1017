#pragma once

// Counts the active scene's collectable bricks for the whole-frame benchmarks, outside their
// timed frames.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/bricks/Brick.h"

namespace bench {

// Collectable bricks are those whose collider is on. A pool grows when it runs dry, so the
// scene's bricks are listed again once objects have been made since: listing a scene of many
// pools costs more than a frame.
class CollectableBricks {
public:
    int Count() {
        if (eng::Object::MadeCount() != _madeWhenListed || _bricks.empty()) {
            _bricks = eng::SceneManager::ActiveScene().FindObjectsOfType<game::Brick>(true);
            _madeWhenListed = eng::Object::MadeCount();
        }
        int bricks = 0;
        for (const auto& brick : _bricks) {
            const eng::Ref<eng::Collider> collider = brick ? brick->Col() : eng::Ref<eng::Collider>();
            bricks += collider && collider->IsActiveAndEnabled() ? 1 : 0;
        }
        return bricks;
    }

    // A new scene's bricks are listed at the next count.
    void Forget() { _bricks.clear(); }

private:
    std::vector<eng::Ref<game::Brick>> _bricks;
    uint64_t _madeWhenListed = 0;  // objects made before _bricks was filled
};

}  // namespace bench
