#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>
#include "backend/Gl.h"

#include "backend/GlyphPages.h"

struct stbtt_fontinfo;

namespace backend {

// One font at one pixel size, for text that is drawn pixel for pixel: each glyph is baked the
// first time it is drawn, into the shared glyph pages. Covers printable ASCII and Latin-1; other
// code points draw as '?'.
class FontAtlas {
public:
    // A glyph's quad relative to the pen on the baseline (pixels, y up), its page and its texture
    // rectangle there.
    struct Glyph {
        glm::vec2 offsetMin{0.0f};
        glm::vec2 offsetMax{0.0f};
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
        GLuint texture = 0;  // 0 for a glyph that draws nothing (a space)
    };

    // `font` and `pages` must outlive the atlas.
    FontAtlas(const stbtt_fontinfo& font, GlyphPages& pages, int pixelHeight);

    // Bakes the glyph when it is first asked for. Valid until Forget.
    const Glyph& GlyphFor(unsigned codePoint);
    // The glyph pages started over: every glyph is baked again when next drawn.
    void Forget() { _baked.fill(false); }
    // Pixels above and below the baseline, and between baselines.
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    float LineHeight() const { return _ascent - _descent + _lineGap; }
    int PixelHeight() const { return _pixelHeight; }

private:
    static constexpr unsigned FIRST = 32;
    static constexpr unsigned LAST = 255;
    static constexpr size_t COUNT = LAST - FIRST + 1;

    void Bake(unsigned codePoint, Glyph& glyph);

    const stbtt_fontinfo& _font;
    GlyphPages& _pages;
    std::array<Glyph, COUNT> _glyphs{};
    std::array<bool, COUNT> _baked{};
    int _pixelHeight;
    float _scale;
    float _ascent = 0.0f;
    float _descent = 0.0f;
    float _lineGap = 0.0f;
};

}  // namespace backend
