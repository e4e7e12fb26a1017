#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Marks two opposite corners of the ground; scene data that no code reads.
class GroundData : public BaseComponent {
public:
    eng::Ref<eng::SceneObject> leftUpCorner;
    eng::Ref<eng::SceneObject> rightDownCorner;
};

}  // namespace game
