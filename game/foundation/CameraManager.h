#pragma once

#include "engine/core/Ref.h"
#include "game/foundation/SingletonMono.h"

namespace eng {
class Camera;
}

namespace game {

// Hands out the scene's main camera, looked up once and cached.
class CameraManager : public SingletonMono<CameraManager> {
public:
    // The cached camera, or the engine's main camera when the cache is absent (which may be
    // absent too, and is then looked up again next time).
    eng::Ref<eng::Camera> MainCamera();
    void SetMainCamera(eng::Ref<eng::Camera> camera);

protected:
    // Never written: it throws NotImplementedError, so the rest of the creation step (surviving
    // loads) is skipped for this singleton while its instance stays stored.
    void OnAwake() override;

private:
    eng::Ref<eng::Camera> _mainCamera;
};

}  // namespace game
