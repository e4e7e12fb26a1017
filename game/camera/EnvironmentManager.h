#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Material;
}

namespace game {

// Sets the scene's sky material and fog colour once, when it is created.
class EnvironmentManager : public eng::Component {
public:
    // Scene data; the material must outlive the scene.
    void SetFogColor(glm::vec4 color) { fogColor = color; }
    void SetSkyMaterial(eng::Ref<eng::Material> material) { skyMaterial = std::move(material); }

protected:
    void OnCreate() override;

private:
    void SetSkyboxSettings();

    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};  // linear RGBA
    eng::Ref<eng::Material> skyMaterial;         // absent: cameras clear to their colour
};

}  // namespace game
