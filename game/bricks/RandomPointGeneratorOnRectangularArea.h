#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Draws random points of a rectangle of the platform, centred on where the node stood at
// creation, on the ground (y = 0).
class RandomPointGeneratorOnRectangularArea : public BaseComponent {
public:
    // The point provider: holds GetRandomPos while the component is enabled.
    eng::Event<glm::vec3()> getRandomPos;

    // Scene data: extents along world X and Z, in world units.
    void SetHorizontalLength(float length) { _horizontalLength = length; }
    void SetVerticalLength(float length) { _verticalLength = length; }
    void SetGizmosColor(glm::vec4 color) { _gizmosColor = color; }

    // x is drawn before z.
    glm::vec3 GetRandomPos() const;

    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;

private:
    float _horizontalLength = 0.0f;  // world units
    float _verticalLength = 0.0f;    // world units
    glm::vec4 _gizmosColor{1.0f};    // only for an editor's drawing
    glm::vec3 _centerPoint{0.0f};
    float _halfVerticalLength = 0.0f;
    float _halfHorizontalLength = 0.0f;
};

}  // namespace game
