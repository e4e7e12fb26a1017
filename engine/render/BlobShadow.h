#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderList.h"

namespace eng {

// A soft round shadow on the ground under its node, for things that stand on the floor
// (characters, piles). The renderer lays it flat at the node's height; headless runs ignore it.
class BlobShadow : public Component {
public:
    float radiusWorld = 0.55f;
    float opacity = 0.4f;  // darkening at the centre, 0 to 1

protected:
    void OnCreate() override { RenderList::Add(*this); }
};

}  // namespace eng
