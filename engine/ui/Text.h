/*
 * Holds a label's string, font size and alignment as plain values that the setters store as given.
 */
#pragma once

#include <string>
#include <utility>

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

    // Refers to the label's own string, so a later SetText changes what the caller sees.
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    int _fontSize = 14;
    Alignment _alignment = Alignment::UpperLeft;
};

}  // namespace eng
