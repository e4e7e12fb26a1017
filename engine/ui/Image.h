#pragma once

#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace eng {

// A sprite, or a plain colour when it has none, stretched over its rectangle and tinted by
// its colour.
class Image : public Graphic {
public:
    // The sprite's name among the game's images; empty for a plain colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    std::string _sprite;
};

}  // namespace eng
