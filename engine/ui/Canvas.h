#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace eng {

// The root of a UI tree. A screen-space root canvas (one with no canvas above it) is drawn over
// the 3D view and covers the screen: its node sits at the screen's centre, scaled by the scale
// factor, so its elements are laid out in canvas units and their nodes' world positions are
// screen pixels. A world-space root canvas is a rectangle in the 3D scene instead: the size
// and pivot of the RectTransform on its object give its rectangle in canvas units, and its node,
// which the canvas never moves, places it (its scale turns canvas units into world units). Its
// face looks along the node's -Z, so a camera reads it unmirrored while looking along the node's
// +Z; it takes no presses. A canvas below another canvas lays out as a plain element of its
// root. Screen-space canvases with a higher sort order are drawn over, and hit before, those
// with a lower one.
class Canvas final : public Component {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,
        WorldSpace,
    };
    enum class ScaleMode {
        ConstantPixelSize,    // one canvas unit is ScaleFactor pixels
        ScaleWithScreenSize,  // the reference resolution is stretched to the screen
    };

    RenderMode GetRenderMode() const { return _renderMode; }
    // Keeps every element's anchored position: the elements follow the canvas's new rectangle.
    void SetRenderMode(RenderMode mode);
    // The scale settings below apply to screen space only.
    ScaleMode GetScaleMode() const { return _scaleMode; }
    void SetScaleMode(ScaleMode mode);
    // The design size in canvas units, for ScaleWithScreenSize.
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 scales by the width's ratio, 1 by the height's, in between a logarithmic blend.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // Pixels per canvas unit: set for ConstantPixelSize, computed for ScaleWithScreenSize.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    bool IsRootCanvas() const;
    // The canvas's rectangle in canvas units, relative to its centre.
    Rect LocalRect() const;
    // In screen space, follows the screen size and the scale settings: moves and scales the
    // canvas node, keeping every element's anchored position. Layout queries call it; it is cheap
    // when nothing changed. A world-space canvas has nothing to follow.
    void Refresh();

    // Enabled root canvases of both modes, in the order they were enabled.
    static std::vector<Ref<Canvas>> RootCanvases();
    // The same into `roots`, replacing its contents and keeping its storage (for every frame's use).
    static void RootCanvases(std::vector<Ref<Canvas>>& roots);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Places the node for screen space; the caller keeps the elements' anchored positions.
    void PlaceOnScreen(glm::vec2 size, float scale);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode _scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 _referenceResolution{1080.0f, 1920.0f};
    float _matchWidthOrHeight = 0.0f;
    float _scaleFactor = 1.0f;
    int _sortOrder = 0;
    glm::vec2 _appliedSize{0.0f};  // canvas units, as last laid out
    float _appliedScale = 0.0f;    // pixels per canvas unit, as last laid out
};

}  // namespace eng
