#include "engine/ui/Canvas.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/math/PortableMath.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// In the order they were enabled.
struct EnabledCanvases {
    std::vector<Ref<Canvas>> canvases;
};

std::vector<Ref<Canvas>>& EnabledCanvasList() {
    return EngineContext::Run<EnabledCanvases>().canvases;
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == _renderMode)
        return;
    // Read before the mode changes: anchored positions are measured from LocalRect, which gives
    // another rectangle in the new mode.
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    RectTransform::CollectAnchoredBelow(GetNode(), kept);
    _renderMode = mode;
    if (_renderMode == RenderMode::ScreenSpaceOverlay && IsRootCanvas()) {
        const float scale = ScaleFactor();
        PlaceOnScreen(glm::vec2(Screen::Width(), Screen::Height()) / scale, scale);
    }
    for (const auto& [rect, position] : kept)
        rect->ApplyAnchoredPosition(position);
}

void Canvas::SetScaleMode(ScaleMode mode) {
    _scaleMode = mode;
    Refresh();
}

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    _referenceResolution = resolution;
    Refresh();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = match;
    Refresh();
}

void Canvas::SetScaleFactor(float factor) {
    _scaleFactor = factor;
    Refresh();
}

float Canvas::ScaleFactor() const {
    if (_scaleMode == ScaleMode::ConstantPixelSize)
        return _scaleFactor;
    const glm::vec2 ratio = glm::vec2(Screen::Width(), Screen::Height()) / _referenceResolution;
    // Blending the logarithms keeps the result symmetric: a screen twice as wide and half as
    // high as the reference scales by 1 at match 0.5.
    return PortableMath::Exp2(
        glm::mix(PortableMath::Log2(ratio.x), PortableMath::Log2(ratio.y), _matchWidthOrHeight));
}

bool Canvas::IsRootCanvas() const {
    for (const Node* node = GetNode().Parent(); node; node = node->Parent()) {
        if (node->Owner().GetComponent<Canvas>())
            return false;
    }
    return true;
}

Rect Canvas::LocalRect() const {
    if (_renderMode == RenderMode::WorldSpace) {
        const Ref<RectTransform> rect = GetComponent<RectTransform>();
        if (!rect)
            return Rect{};
        const glm::vec2 size = rect->SizeDelta();
        // A size of 200 x 100 with pivot (0.5, 0) spans (-100, 0) to (100, 100).
        return Rect{-size * rect->Pivot(), size * (1.0f - rect->Pivot())};
    }
    // This is the size last applied, zero before the first placement, so callers needing the
    // current screen call Refresh first.
    return Rect{-_appliedSize * 0.5f, _appliedSize * 0.5f};
}

void Canvas::Refresh() {
    if (_renderMode == RenderMode::WorldSpace || !IsRootCanvas())
        return;
    const float scale = ScaleFactor();
    const glm::vec2 size = glm::vec2(Screen::Width(), Screen::Height()) / scale;
    const glm::vec3 centre(glm::vec2(Screen::Width(), Screen::Height()) * 0.5f, 0.0f);
    // The position is compared too, so a canvas node moved by other code returns to the centre
    // even on an unchanged screen.
    if (size == _appliedSize && scale == _appliedScale && GetNode().Position() == centre)
        return;

    // Must be read while _appliedSize still holds the old size, since PlaceOnScreen overwrites it.
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    RectTransform::CollectAnchoredBelow(GetNode(), kept);
    PlaceOnScreen(size, scale);
    for (const auto& [rect, position] : kept)
        rect->ApplyAnchoredPosition(position);
}

void Canvas::PlaceOnScreen(glm::vec2 size, float scale) {
    _appliedSize = size;
    _appliedScale = scale;
    GetNode().SetPosition(glm::vec3(glm::vec2(Screen::Width(), Screen::Height()) * 0.5f, 0.0f));
    GetNode().SetLocalScale(glm::vec3(scale));
}

std::vector<Ref<Canvas>> Canvas::RootCanvases() {
    std::vector<Ref<Canvas>> roots;
    RootCanvases(roots);
    return roots;
}

void Canvas::RootCanvases(std::vector<Ref<Canvas>>& roots) {
    std::vector<Ref<Canvas>>& enabled = EnabledCanvasList();
    std::erase_if(enabled, [](const Ref<Canvas>& canvas) { return !canvas; });
    roots.clear();
    for (const Ref<Canvas>& canvas : enabled) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    }
}

void Canvas::OnEnable() {
    EnabledCanvasList().emplace_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvasList(), Ref<Canvas>(this));
}

}  // namespace eng
