#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

namespace eng {

// A directional light: it shines along its node's forward (+Z) from infinitely far away. The
// renderer lights with every active and enabled one.
class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};  // linear RGBA
    float intensity = 1.0f;                     // multiplies the colour; 1 lights with the colour as given

protected:
    void OnCreate() override { RenderList::Add(*this); }
};

}  // namespace eng
