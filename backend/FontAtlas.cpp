#include "backend/FontAtlas.h"

#include <cmath>

#include <stb_truetype.h>

namespace backend {

FontAtlas::FontAtlas(const stbtt_fontinfo& font, GlyphPages& pages, int pixelHeight)
    : _font(font),
      _pages(pages),
      _pixelHeight(pixelHeight),
      _scale(stbtt_ScaleForPixelHeight(&font, static_cast<float>(pixelHeight))) {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    _ascent = std::round(static_cast<float>(ascent) * _scale);
    _descent = std::round(static_cast<float>(descent) * _scale);
    _lineGap = std::round(static_cast<float>(lineGap) * _scale);
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(unsigned codePoint) {
    if (codePoint < FIRST || codePoint > LAST)
        codePoint = '?';
    const size_t index = codePoint - FIRST;
    if (!_baked[index]) {
        Bake(codePoint, _glyphs[index]);
        _baked[index] = true;
    }
    return _glyphs[index];
}

void FontAtlas::Bake(unsigned codePoint, Glyph& glyph) {
    // The box and bitmap stb's packer would give the glyph at this size, unpadded and unshifted.
    const int index = stbtt_FindGlyphIndex(&_font, static_cast<int>(codePoint));
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&_font, index, &advance, &leftBearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&_font, index, _scale, _scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    const glm::ivec2 size(x1 - x0, y1 - y0);
    glyph = Glyph{};
    glyph.advance = _scale * static_cast<float>(advance);
    if (size.x <= 0 || size.y <= 0)
        return;
    unsigned char* bitmap = _pages.Scratch(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    stbtt_MakeGlyphBitmapSubpixel(&_font, bitmap, size.x, size.y, size.x, _scale, _scale, 0.0f, 0.0f, index);
    const GlyphPages::Place place = _pages.Add(size, bitmap);
    // stb's offsets are y down from the baseline; ours are y up.
    glyph.offsetMin = {static_cast<float>(x0), -static_cast<float>(y1)};
    glyph.offsetMax = {static_cast<float>(x1), -static_cast<float>(y0)};
    const float side = static_cast<float>(GlyphPages::SIDE);
    glyph.uvMin = glm::vec2(place.texel.x, place.texel.y + size.y) / side;
    glyph.uvMax = glm::vec2(place.texel.x + size.x, place.texel.y) / side;
    glyph.texture = place.texture;
}

}  // namespace backend
