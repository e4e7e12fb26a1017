#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

namespace backend {

// One font baked at one pixel size into a GL texture (one channel of coverage), for text that is
// drawn pixel for pixel: a label is sharp at any scale because each size gets its own atlas.
// Covers printable ASCII and Latin-1; other code points draw as '?'.
class FontAtlas {
public:
    // A glyph's quad relative to the pen on the baseline (pixels, y up) and its texture rectangle.
    struct Glyph {
        glm::vec2 offsetMin{0.0f};
        glm::vec2 offsetMax{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    // `fontData` is the TrueType file's bytes; it must outlive nothing (the atlas keeps only the
    // baked bitmap). Throws std::runtime_error when the font cannot be read.
    FontAtlas(const std::vector<unsigned char>& fontData, int pixelHeight);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const Glyph& GlyphFor(unsigned codePoint) const;
    // Pixels above and below the baseline, and between baselines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    int PixelHeight() const { return _pixelHeight; }
    GLuint Texture() const { return _texture; }

private:
    static constexpr unsigned FIRST = 32;
    static constexpr unsigned LAST = 255;

    std::array<Glyph, LAST - FIRST + 1> _glyphs{};
    GLuint _texture = 0;
    int _pixelHeight;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

}  // namespace backend
