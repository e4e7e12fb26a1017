/*
 * Stores colours and floats in two separate lists that share one pair of search helpers. Names
 * match exactly, case included, and the same name may hold both a colour and a float.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace eng {
namespace {

// Replacing in place keeps each name at most once per list, which lets Get stop at the first
// match.
template <class T>
void Put(std::vector<std::pair<std::string, T>>& entries, std::string_view name, T value) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [name](const auto& e) { return e.first == name; });
    if (it != entries.end()) {
        it->second = value;
    } else {
        entries.emplace_back(std::string(name), value);
    }
}

// Returns a copy, so the result stays valid when a later Put makes the list reallocate.
template <class T>
std::optional<T> Get(const std::vector<std::pair<std::string, T>>& entries, std::string_view name) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [name](const auto& e) { return e.first == name; });
    if (it == entries.end())
        return std::nullopt;
    return it->second;
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, glm::vec4 color) {
    Put(_colors, name, color);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    Put(_floats, name, value);
}

std::optional<glm::vec4> MaterialPropertyBlock::FindColor(std::string_view name) const {
    return Get(_colors, name);
}

std::optional<float> MaterialPropertyBlock::FindFloat(std::string_view name) const {
    return Get(_floats, name);
}

}  // namespace eng
