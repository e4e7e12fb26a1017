#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"

namespace eng {

// What a camera clears its target to before drawing.
enum class CameraClear { Sky, SolidColor };

// A view onto the scene, looking along its node's +Z with +Y up (engine/math/Euler.h). The matrices
// follow the same convention: ViewMatrix maps the camera's forward to view-space +Z, and
// ProjectionMatrix maps view-space z in [nearClip, farClip] to clip-space depth in [-1, 1] with
// w = z, so a renderer can multiply them as they are (clip = P * V * world).
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfViewDegrees = 60.0f;  // vertical
    // The screen aspect (width / height) the view was framed for, or 0. On a narrower screen the
    // view keeps the width and the bottom edge it has at this aspect and opens up at the top: a
    // tall phone sees what a 9:16 one sees, and more of what lies ahead, not less at the sides.
    // On a wider screen the vertical field of view stays.
    float fitAspect = 0.0f;
    float nearClip = 0.3f;    // world units
    float farClip = 1000.0f;  // world units
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // linear RGBA, for CameraClear::SolidColor
    bool depthTextureMode = false;                    // the renderer keeps a depth texture of this view

    // The first enabled camera on an active object tagged "MainCamera", in creation order; absent
    // if there is none.
    static Ref<Camera> Main();

    // World to view space: the camera at the origin looking along +Z, +Y up (the node's scale is ignored).
    glm::mat4 ViewMatrix() const;
    // The view's edges at unit depth in view space, perspective only: x at the right edge (the left
    // is its mirror), y at the bottom and top edges.
    struct ViewTangents {
        float right;
        float bottom;
        float top;
    };
    ViewTangents Tangents() const;
    // View to clip space, with the aspect ratio of eng::Screen.
    glm::mat4 ProjectionMatrix() const;
    // Pixels, origin bottom-left, y up; z is the distance in front of the camera along its forward,
    // in world units (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point seen at pixel (x, y) at distance z in front of the camera; inverse of
    // WorldToScreenPoint.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The ray from the near plane through a pixel (origin bottom-left, y up), unit direction.
    Ray ScreenPointToRay(glm::vec2 pixels) const;

protected:
    void OnCreate() override;
};

}  // namespace eng
