#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/PortableMath.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderList.h"

namespace eng {
namespace {

// The camera's placement without scale: view space is a rigid copy of world space.
glm::mat4 CameraToWorld(const Node& node) {
    return glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
}

}  // namespace

void Camera::OnCreate() {
    RenderList::Add(*this);
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : RenderList::All<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetSceneObject().CompareTag(MAIN_CAMERA_TAG))
            return camera;
    }
    return {};
}

glm::mat4 Camera::ViewMatrix() const {
    return glm::inverse(CameraToWorld(GetNode()));
}

Camera::ViewTangents Camera::Tangents() const {
    const float aspect = Screen::Aspect();
    const float halfHeight = PortableMath::Tan(glm::radians(fieldOfViewDegrees) * 0.5f);
    if (fitAspect <= 0.0f || aspect >= fitAspect)
        return {halfHeight * aspect, -halfHeight, halfHeight};
    // The width of the fitted view, and its bottom edge where the fitted view has it: what a
    // narrower screen has more of is added at the top.
    const float halfWidth = halfHeight * fitAspect;
    return {halfWidth, -halfHeight, 2.0f * halfWidth / aspect - halfHeight};
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Screen::Aspect();
    if (orthographic) {
        return glm::orthoLH_NO(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                               orthographicSize, nearClip, farClip);
    }
    const ViewTangents view = Tangents();
    if (view.top == -view.bottom)
        return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect, nearClip, farClip);
    glm::mat4 projection = glm::frustumLH_NO(-view.right * nearClip, view.right * nearClip,
                                             view.bottom * nearClip, view.top * nearClip, nearClip, farClip);
    // glm's left-handed frustum keeps the right-handed one's sign on the off-centre shift; with
    // w = +z here, the shift must come off: ndc.y = (2 y / z - (top + bottom)) / (top - bottom).
    projection[2][1] = -projection[2][1];
    return projection;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // Orthographic clip w is 1; perspective w is the view depth, which is 0 only on the camera's plane.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Depth comes from view space, not clip space, because ScreenToWorldPoint needs world units to
    // undo this.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 ndc{screen.x / static_cast<float>(Screen::Width()) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(Screen::Height()) * 2.0f - 1.0f};
    glm::vec3 view;
    if (orthographic) {
        view = {ndc.x * orthographicSize * Screen::Aspect(), ndc.y * orthographicSize, screen.z};
    } else {
        const ViewTangents tangents = Tangents();
        const float up = glm::mix(tangents.bottom, tangents.top, (ndc.y + 1.0f) * 0.5f);
        view = {ndc.x * tangents.right * screen.z, up * screen.z, screen.z};
    }
    return glm::vec3(CameraToWorld(GetNode()) * glm::vec4(view, 1.0f));
}

Ray Camera::ScreenPointToRay(glm::vec2 pixels) const {
    // Two points one unit apart in depth give the right direction for both projections: parallel
    // rays when orthographic, spreading ones in perspective.
    const glm::vec3 nearPoint = ScreenToWorldPoint({pixels, nearClip});
    const glm::vec3 fartherPoint = ScreenToWorldPoint({pixels, nearClip + 1.0f});
    return Ray{nearPoint, glm::normalize(fartherPoint - nearPoint)};
}

}  // namespace eng
