#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Shader property values by name ("_BaseColor", "_Smoothness"): a material's own values, or a
// renderer's overrides of its shared material that change no material. A plain value: copies are
// independent.
class MaterialPropertyBlock {
public:
    // Sets or replaces a colour (linear RGBA).
    void SetColor(std::string_view name, glm::vec4 color);
    void SetFloat(std::string_view name, float value);
    // The value under `name`, or nothing when it was never set.
    std::optional<glm::vec4> FindColor(std::string_view name) const;
    std::optional<float> FindFloat(std::string_view name) const;

    bool IsEmpty() const { return _colors.empty() && _floats.empty(); }

private:
    // A block holds a handful of properties: a list searched in order beats a map here.
    std::vector<std::pair<std::string, glm::vec4>> _colors;
    std::vector<std::pair<std::string, float>> _floats;
};

}  // namespace eng
