#pragma once

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace eng {

// A label: one string drawn inside its rectangle in its colour.
class Text : public Graphic {
public:
    // Rows run top to bottom and columns left to right, numbered from 0, so MiddleCenter is 4.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    // A rim drawn around every glyph keeps a label readable over any backdrop, the floor's and the
    // sky's alike. Width in canvas units; 0 (the default) draws none.
    float OutlineWidth() const { return _outlineWidth; }
    glm::vec4 OutlineColor() const { return _outlineColor; }  // linear RGBA
    void SetOutline(glm::vec4 color, float width) {
        _outlineColor = color;
        _outlineWidth = width;
    }

private:
    std::string _text;
    int _fontSize = 14;
    Alignment _alignment = Alignment::UpperLeft;
    glm::vec4 _outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _outlineWidth = 0.0f;
};

}  // namespace eng
