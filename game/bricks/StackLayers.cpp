#include "game/bricks/StackLayers.h"

#include "game/actors/PlayerDataSo.h"

namespace game {

std::string StackLayers::IdentityLayerProblem(const PlayerDataSo& identity) {
    if (IsLayer(identity.layerOfPlayer))
        return {};
    return "identity \"" + identity.Name() + "\": layerOfPlayer " + std::to_string(identity.layerOfPlayer) +
           " is not a layer (0-31)";
}

std::string StackLayers::IgnoreLayerProblem(eng::LayerMask interactionIgnoreLayer) {
    // The number itself is tested, not its bits: a mask of 8 passes as layer 8, though its set bit
    // is bit 3.
    if (IsLayer(interactionIgnoreLayer.value))
        return {};
    return "interactionIgnoreLayer " + std::to_string(interactionIgnoreLayer.value) +
           " is not a layer (0-31): its raw value is used as the layer number";
}

}  // namespace game
