#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace eng {

// A surface description shared by every renderer that uses it: changing a shared material changes
// all of them (per-renderer changes go through a MaterialPropertyBlock instead). Properties are
// looked up by shader name; the renderer reads the ones it knows and ignores the rest.
class Material : public Asset {
public:
    static constexpr const char* BASE_COLOR = "_BaseColor";          // linear RGBA, white when unset
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";  // linear RGBA, black when unset
    static constexpr const char* SMOOTHNESS = "_Smoothness";  // 0 (matte) to 1 (mirror), 0.5 when unset

    glm::vec4 BaseColor() const;
    void SetBaseColor(glm::vec4 color) { _properties.SetColor(BASE_COLOR, color); }

    MaterialPropertyBlock& Properties() { return _properties; }
    const MaterialPropertyBlock& Properties() const { return _properties; }

    // Reads {"colors": {"<name>": [r, g, b, a], ...}, "floats": {"<name>": value, ...}}, both
    // optional; throws std::invalid_argument naming a property that is not of that shape.
    void LoadFromJson(const nlohmann::json& data) override;

private:
    MaterialPropertyBlock _properties;
};

}  // namespace eng
