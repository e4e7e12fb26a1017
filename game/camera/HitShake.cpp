#include "game/camera/HitShake.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FollowRig.h"
#include "game/bricks/BrickManager.h"

namespace game {

void HitShake::OnStart() {
    for (const eng::Ref<BrickManager>& stack :
         GetSceneObject().GetScene().FindObjectsOfType<BrickManager>()) {
        const bool runnerIsPlayer = stack->IsPlayer();
        const uint64_t token =
            stack->onHitColumn.Add([this, runnerIsPlayer](const eng::Ref<BrickManager>& owner, int) {
                if (_rig && (runnerIsPlayer || (owner && owner->IsPlayer())))
                    _rig->Shake(STRENGTH, SECONDS);
            });
        _heard.emplace_back(stack, token);
    }
}

void HitShake::OnDestroy() {
    for (const auto& [stack, token] : _heard) {
        if (stack)
            stack->onHitColumn.Remove(token);
    }
}

}  // namespace game
