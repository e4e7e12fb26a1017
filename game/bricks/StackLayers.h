#pragma once

#include <cstdint>
#include <string>

#include "engine/physics/LayerMask.h"

namespace game {

class PlayerDataSo;

// The layer numbers a brick stack hands to the engine: each identity's layerOfPlayer (its
// columns' layer) and the match's interactionIgnoreLayer, whose raw mask value is used as a
// layer number. Outside 0-31 either would throw inside a stack's action, so whatever sets them
// (an identity asset, a level file) checks them here, and the stack checks them again where it
// uses them.
class StackLayers {
public:
    StackLayers() = delete;

    static bool IsLayer(int64_t value) { return value >= 0 && value < eng::LayerMask::LAYER_COUNT; }
    // Empty when the identity's layer is a layer, else a message naming the identity and the value.
    static std::string IdentityLayerProblem(const PlayerDataSo& identity);
    // Empty when the mask's raw value is a layer number, else a message naming the value.
    static std::string IgnoreLayerProblem(eng::LayerMask interactionIgnoreLayer);
};

}  // namespace game
