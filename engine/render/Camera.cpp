#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/math/PortableMath.h"

namespace eng {
namespace {

// The camera's placement without scale: view space is a rigid copy of world space.
glm::mat4 CameraToWorld(const Node& node) {
    return glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
}

}  // namespace

Ref<Camera> Camera::Main() {
    Ref<Camera> found;
    Engine::ForEachComponent([&found](Component& component) {
        if (found)
            return;
        auto* camera = dynamic_cast<Camera*>(&component);
        if (camera && camera->IsActiveAndEnabled() && camera->GetSceneObject().CompareTag(MAIN_CAMERA_TAG)) {
            found = Ref<Camera>(camera);
        }
    });
    return found;
}

glm::mat4 Camera::ViewMatrix() const {
    return glm::inverse(CameraToWorld(GetNode()));
}

float Camera::VerticalFieldOfViewDegrees() const {
    const float aspect = Screen::Aspect();
    if (fitAspect <= 0.0f || aspect >= fitAspect)
        return fieldOfViewDegrees;
    // The same half-width at unit depth: tan(v'/2) * aspect = tan(v/2) * fitAspect.
    const float halfHeight = PortableMath::Tan(glm::radians(fieldOfViewDegrees) * 0.5f) * fitAspect / aspect;
    return glm::degrees(2.0f * PortableMath::Atan2(halfHeight, 1.0f));
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Screen::Aspect();
    if (orthographic) {
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfViewDegrees()), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // Orthographic clip w is 1; perspective w is the view depth, which is 0 only on the camera's plane.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const float aspect = Screen::Aspect();
    const glm::vec2 ndc{screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f};
    const float halfHeight = orthographic ? orthographicSize
                                          : PortableMath::Tan(glm::radians(VerticalFieldOfViewDegrees()) * 0.5f) *
                                                screen.z;
    const glm::vec3 view{ndc.x * halfHeight * aspect, ndc.y * halfHeight, screen.z};
    return glm::vec3(CameraToWorld(GetNode()) * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
    const glm::vec3 nearPoint = ScreenToWorldPoint({pixels, nearClip});
    const glm::vec3 fartherPoint = ScreenToWorldPoint({pixels, nearClip + 1.0f});
    return Ray{nearPoint, glm::normalize(fartherPoint - nearPoint)};
}

}  // namespace eng
