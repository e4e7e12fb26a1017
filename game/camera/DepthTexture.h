#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}

namespace game {

// Makes the camera on its object keep a depth texture, on its first frame.
class DepthTexture : public eng::Component {
protected:
    // Without a camera on the object it throws NullReferenceError (logged by the engine).
    void OnStart() override;

private:
    eng::Ref<eng::Camera> _cam;
};

}  // namespace game
