#include "game/camera/DepthTexture.h"

#include "engine/render/Camera.h"

namespace game {

void DepthTexture::OnStart() {
    _cam = GetComponent<eng::Camera>();
    _cam->depthTextureMode = true;
}

}  // namespace game
