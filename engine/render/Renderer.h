#pragma once

#include <string_view>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace eng {

// Base of everything a renderer draws: a shared material and this renderer's own property
// overrides. It is drawn while active and enabled; headless runs keep the data and draw nothing.
class Renderer : public Component {
public:
    // May be absent: the renderer then draws with default values.
    Ref<Material> SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(Ref<Material> material) { _sharedMaterial = std::move(material); }

    // Copies this renderer's overrides into `block` (replacing its contents).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    // Replaces this renderer's overrides with a copy of `block`; the shared material is untouched.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    const MaterialPropertyBlock& PropertyBlock() const { return _propertyBlock; }

    // The colour this renderer draws with: its override, else its shared material's, else `fallback`.
    glm::vec4 ResolveColor(std::string_view property, glm::vec4 fallback = glm::vec4(1.0f)) const;

    // The world-space box around what this renderer draws, as of now.
    virtual Bounds WorldBounds() const = 0;

protected:
    Renderer() = default;

private:
    Ref<Material> _sharedMaterial;
    MaterialPropertyBlock _propertyBlock;
};

}  // namespace eng
