/*
 * Converts layer numbers and names to bit masks. The names live in the engine's PhysicsSystem, so
 * what SetLayerName stores is what the lookups read.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {
namespace {

size_t CheckedIndex(int layer) {
    if (layer < 0 || layer >= LayerMask::LAYER_COUNT) {
        throw IndexOutOfRangeError("A layer must be in 0-31, not " + std::to_string(layer));
    }
    return static_cast<size_t>(layer);
}

}  // namespace

LayerMask LayerMask::Of(int layer) {
    // The check comes first because shifting a 32-bit value by 32 or more is undefined. Layer 3
    // gives 8.
    return {1u << CheckedIndex(layer)};
}

bool LayerMask::Contains(int layer) const {
    // The range tests must stay ahead of the shift for the same reason; outside the range the
    // answer is false, not an error.
    return layer >= 0 && layer < LAYER_COUNT && (value >> layer) & 1u;
}

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Engine::System<PhysicsSystem>().LayerNames();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        // Unnamed layers are skipped, so an empty name gives -1. If two layers share a name, the
        // lower one wins.
        if (!names[layer].empty() && names[layer] == name)
            return layer;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    return Engine::System<PhysicsSystem>().LayerNames()[CheckedIndex(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    Engine::System<PhysicsSystem>().LayerNames()[CheckedIndex(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0)
            mask.value |= 1u << layer;
    }
    return mask;
}

}  // namespace eng
