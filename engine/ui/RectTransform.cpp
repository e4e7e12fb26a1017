/*
 * Computes UI rectangles on demand from anchors, pivot and size delta, climbing the parents until
 * a root canvas or an object without a rectangle ends the climb. No computed rectangle is stored:
 * an anchored position is the node's local position minus AnchorReference. The anchor, pivot and
 * size setters therefore run through KeepingAnchoredPositions, which reads the positions, makes
 * the change and writes the nodes back. AnchoredPosition, WorldCorners and ContainsScreenPoint
 * bring the canvas up to date first; LocalRect and ParentRect use the layout as last applied.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

// A rectangle squeezed to a line or a point by its node's scale cannot be hit.
constexpr float MIN_DETERMINANT = 1e-12f;

// Gives null for a canvas nested in another too, so that one is laid out by its RectTransform.
Canvas* RootCanvasOn(const SceneObject& object) {
    const Ref<Canvas> canvas = object.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas() ? canvas.Get() : nullptr;
}

}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    KeepingAnchoredPositions([&] { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    KeepingAnchoredPositions([&] { _anchorMax = anchor; });
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    KeepingAnchoredPositions([&] { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    KeepingAnchoredPositions([&] { _sizeDelta = size; });
}

glm::vec2 RectTransform::AnchoredPosition() const {
    RefreshCanvas();
    return RawAnchoredPosition();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    RefreshCanvas();
    ApplyAnchoredPosition(position);
}

Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = RootCanvasOn(GetSceneObject()))
        return canvas->LocalRect();
    const Rect parent = ParentRect(GetNode().Parent());
    // In a parent 400 wide, anchors 0.25 and 0.75 with a size delta of 20 give 400 * 0.5 + 20 =
    // 220, from -110 to 110 at pivot 0.5. Equal anchors leave just the size delta.
    const glm::vec2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect{-size * _pivot, size * (1.0f - _pivot)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    RefreshCanvas();
    const Rect local = LocalRect();
    const glm::mat4& toWorld = GetNode().LocalToWorldMatrix();
    std::array<glm::vec3, 4> corners;
    const std::array<glm::vec2, 4> localCorners = {local.min, glm::vec2(local.min.x, local.max.y), local.max,
                                                   glm::vec2(local.max.x, local.min.y)};
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = glm::vec3(toWorld * glm::vec4(localCorners[i], 0.0f, 1.0f));
    return corners;
}

Rect RectTransform::ScreenRect() const {
    constexpr float FAR = std::numeric_limits<float>::infinity();
    // Starts inside out, so the first corner replaces both bounds.
    Rect bounds{glm::vec2(FAR), glm::vec2(-FAR)};
    for (const glm::vec3& corner : WorldCorners()) {
        bounds.min = glm::min(bounds.min, glm::vec2(corner));
        bounds.max = glm::max(bounds.max, glm::vec2(corner));
    }
    return bounds;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    RefreshCanvas();
    // The rectangle lies in the node's z = 0 plane; the screen sees its x and y.
    const glm::mat4& m = GetNode().LocalToWorldMatrix();
    // glm indexes a matrix as [column][row], so (a, c) is where the local x axis lands on screen
    // and (b, d) the local y axis.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < MIN_DETERMINANT)
        return false;
    const glm::vec2 offset = screenPoint - glm::vec2(m[3]);
    // Applies the inverse of that 2 x 2 matrix. At scale 2 without rotation the determinant is 4,
    // and an offset of (30, 10) becomes (15, 5).
    const glm::vec2 local((d * offset.x - b * offset.y) / determinant,
                          (a * offset.y - c * offset.x) / determinant);
    return LocalRect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* outermost = nullptr;
    for (const Node* node = &GetNode(); node; node = node->Parent()) {
        if (const Ref<Canvas> canvas = node->Owner().GetComponent<Canvas>())
            outermost = canvas.Get();
    }
    return outermost;
}

Rect RectTransform::ParentRect(const Node* parent) {
    if (!parent)
        return Rect{};
    // Asking the canvas first also covers a root canvas whose object has no RectTransform.
    if (const Canvas* canvas = RootCanvasOn(parent->Owner()))
        return canvas->LocalRect();
    if (const Ref<RectTransform> rect = parent->Owner().GetComponent<RectTransform>())
        return rect->LocalRect();
    return Rect{};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect(GetNode().Parent());
    // The point lies the pivot's fraction of the way between the anchors. In a parent from -200 to
    // 200 with anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 1 gives 100.
    return parent.min + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

glm::vec2 RectTransform::RawAnchoredPosition() const {
    return glm::vec2(GetNode().LocalPosition()) - AnchorReference();
}

void RectTransform::ApplyAnchoredPosition(glm::vec2 position) {
    const float z = GetNode().LocalPosition().z;
    GetNode().SetLocalPosition(glm::vec3(AnchorReference() + position, z));
}

template <class F>
void RectTransform::KeepingAnchoredPositions(F&& change) {
    // Refreshing first means the positions are read against the same canvas rectangle they are
    // written back to.
    RefreshCanvas();
    std::vector<std::pair<RectTransform*, glm::vec2>> kept{{this, RawAnchoredPosition()}};
    CollectAnchoredBelow(GetNode(), kept);
    change();
    // Parents come before their children, so each reference point is final when used.
    for (const auto& [rect, position] : kept)
        rect->ApplyAnchoredPosition(position);
}

// Objects without a RectTransform add no entry, but the walk continues below them. The list holds
// raw pointers, so use it before the tree can change.
void RectTransform::CollectAnchoredBelow(const Node& node,
                                         std::vector<std::pair<RectTransform*, glm::vec2>>& kept) {
    for (const Node* child : node.Children()) {
        if (const Ref<RectTransform> rect = child->Owner().GetComponent<RectTransform>()) {
            kept.emplace_back(rect.Get(), rect->RawAnchoredPosition());
        }
        CollectAnchoredBelow(*child, kept);
    }
}

// Canvas::Refresh works through the raw methods, which do not come back here; with the refreshing
// ones the two would call each other without end.
void RectTransform::RefreshCanvas() const {
    if (Canvas* canvas = GetCanvas())
        canvas->Refresh();
}

}  // namespace eng
