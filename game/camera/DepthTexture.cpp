/*
 * Finds the camera on its own object at start and switches its depth texture on.
 */
#include "game/camera/DepthTexture.h"

#include "engine/render/Camera.h"

namespace game {

void DepthTexture::OnStart() {
    cam = GetComponent<eng::Camera>();
    cam->depthTextureMode = true;
}

}  // namespace game
