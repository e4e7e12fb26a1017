/*
 * Keeps a material's values in a property block and fills it from JSON. Loading adds to or
 * replaces what is there and never clears it, so properties the data leaves out keep their values.
 * Each value is checked just before it is stored, so a throw leaves the earlier ones applied.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {

glm::vec4 Material::BaseColor() const {
    return _properties.FindColor(BASE_COLOR).value_or(glm::vec4(1.0f));
}

void Material::LoadFromJson(const nlohmann::json& data) {
    if (!data.is_object())
        throw std::invalid_argument("material: expected an object");
    if (const auto colors = data.find("colors"); colors != data.end()) {
        if (!colors->is_object())
            throw std::invalid_argument("colors: expected an object");
        for (const auto& [name, value] : colors->items()) {
            const bool isColor =
                value.is_array() && value.size() == 4 &&
                std::all_of(value.begin(), value.end(), [](const auto& c) { return c.is_number(); });
            // The message carries the property's name, as in "colors._BaseColor: expected [r, g,
            // b, a]" for an array of three.
            if (!isColor)
                throw std::invalid_argument("colors." + name + ": expected [r, g, b, a]");
            _properties.SetColor(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                        value[3].get<float>()});
        }
    }
    if (const auto floats = data.find("floats"); floats != data.end()) {
        if (!floats->is_object())
            throw std::invalid_argument("floats: expected an object");
        for (const auto& [name, value] : floats->items()) {
            // Integers count as numbers too, so 1 is read as 1.0f.
            if (!value.is_number())
                throw std::invalid_argument("floats." + name + ": expected a number");
            _properties.SetFloat(name, value.get<float>());
        }
    }
}

}  // namespace eng
