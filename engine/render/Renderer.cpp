/*
 * Resolves each property on its own, stopping at the first source that has it, so overriding one
 * colour leaves the others to the shared material.
 */
#include "engine/render/Renderer.h"

namespace eng {

glm::vec4 Renderer::ResolveColor(std::string_view property, glm::vec4 fallback) const {
    if (const auto own = _propertyBlock.FindColor(property))
        return *own;
    if (const Material* material = _sharedMaterial.Get()) {
        if (const auto shared = material->Properties().FindColor(property))
            return *shared;
    }
    return fallback;
}

}  // namespace eng
