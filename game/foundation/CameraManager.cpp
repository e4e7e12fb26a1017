/*
 * Returns the stored camera while it lives and asks the engine otherwise, so one given to
 * SetMainCamera wins until it is destroyed.
 */
#include "game/foundation/CameraManager.h"

#include "engine/core/Errors.h"
#include "engine/render/Camera.h"

namespace game {

eng::Ref<eng::Camera> CameraManager::MainCamera() {
    if (!_mainCamera)
        _mainCamera = eng::Camera::Main();
    return _mainCamera;
}

void CameraManager::SetMainCamera(eng::Ref<eng::Camera> camera) {
    _mainCamera = std::move(camera);
}

void CameraManager::OnAwake() {
    throw eng::NotImplementedError();
}

}  // namespace game
