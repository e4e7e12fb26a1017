#include "backend/FontAtlas.h"

#include <cmath>
#include <stdexcept>

#include <stb_truetype.h>

namespace backend {

FontAtlas::FontAtlas(const std::vector<unsigned char>& fontData, int pixelHeight)
    : _pixelHeight(pixelHeight) {
    stbtt_fontinfo info;
    if (fontData.empty() ||
        !stbtt_InitFont(&info, fontData.data(), stbtt_GetFontOffsetForIndex(fontData.data(), 0)))
        throw std::runtime_error("the font file is not a TrueType font");
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = std::round(static_cast<float>(ascent) * scale);
    _descent = std::round(static_cast<float>(descent) * scale);
    _lineGap = std::round(static_cast<float>(lineGap) * scale);

    // About 224 glyphs of at most pixelHeight square, with a pixel of padding each.
    const int cell = pixelHeight + 2;
    int side = 64;
    while ((side / cell) * (side / cell) < static_cast<int>(_glyphs.size()))
        side *= 2;
    std::vector<unsigned char> bitmap(static_cast<size_t>(side) * side);
    std::vector<stbtt_packedchar> packed(_glyphs.size());
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), side, side, 0, 1, nullptr))
        throw std::runtime_error("cannot start packing the font");
    stbtt_PackFontRange(&pack, fontData.data(), 0, static_cast<float>(pixelHeight), FIRST,
                        static_cast<int>(_glyphs.size()), packed.data());
    stbtt_PackEnd(&pack);

    for (size_t i = 0; i < _glyphs.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph& glyph = _glyphs[i];
        // stb's offsets are y down from the baseline; ours are y up.
        glyph.offsetMin = {p.xoff, -p.yoff2};
        glyph.offsetMax = {p.xoff2, -p.yoff};
        glyph.uvMin = glm::vec2(p.x0, p.y1) / static_cast<float>(side);
        glyph.uvMax = glm::vec2(p.x1, p.y0) / static_cast<float>(side);
        glyph.advance = p.xadvance;
    }

    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontAtlas::~FontAtlas() {
    glDeleteTextures(1, &_texture);
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(unsigned codePoint) const {
    if (codePoint < FIRST || codePoint > LAST)
        codePoint = '?';
    return _glyphs[codePoint - FIRST];
}

}  // namespace backend
