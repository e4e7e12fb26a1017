#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// A set of layers, bit n standing for layer n; queries and filters take one. The statics hold
// the project's layer names: layer 0 is "Default", layer 1 "CollisionIgnore" (no rule of its
// own: the collision matrix gives it one), and level code names the others. Names start afresh
// with Engine::Reset.
class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr int DEFAULT_LAYER = 0;
    static constexpr int COLLISION_IGNORE_LAYER = 1;
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    uint32_t value = 0;

    // Every layer.
    static constexpr LayerMask All() { return {ALL_LAYERS}; }
    // The mask of one layer; a layer outside 0-31 throws IndexOutOfRangeError.
    static LayerMask Of(int layer);
    // False for a layer outside 0-31.
    bool Contains(int layer) const;

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none; a layer outside 0-31 throws IndexOutOfRangeError.
    static const std::string& LayerToName(int layer);
    // Names a layer for the whole project; a layer outside 0-31 throws IndexOutOfRangeError.
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; a name no layer has adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
