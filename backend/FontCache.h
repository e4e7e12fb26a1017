#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <stb_truetype.h>

#include "backend/FontAtlas.h"
#include "backend/GlyphPages.h"

namespace backend {

// The UI's font, baked at the exact pixel sizes text is drawn at so that it stays sharp at every
// scale, every size into the same glyph pages. A size that changes every frame (an animated label) borrows
// the nearest baked one, scaled, until it has held still long enough to be baked itself; a frame bakes at
// most one size, and the least recently drawn size makes room when the cache is full. Once the
// sizes and glyphs a screen shows are baked, drawing it allocates nothing.
class FontCache {
public:
    static constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // An atlas to draw text of some pixel height from and the scale to draw its glyphs at: 1 for
    // the exact size. Valid until the next Atlas call.
    struct SizedAtlas {
        FontAtlas* atlas;
        float scale;
    };

    // Throws std::runtime_error naming the font file when it cannot be read. Needs a current GL
    // context.
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Opens a frame: the bake budget and the sizes' streaks count per frame, and glyph pages that
    // overflowed in the last frame start over.
    void BeginFrame();
    SizedAtlas Atlas(int pixelHeight);
    // A texture glyphs are drawn from, as long as the cache lives.
    GLuint PageTexture() const { return _pages.FirstTexture(); }

private:
    static constexpr size_t CACHED_SIZES = 24;
    struct Slot {
        std::optional<FontAtlas> atlas;  // absent while the slot is free
        uint64_t lastUsedFrame = 0;
    };

    std::vector<unsigned char> _fontData;
    stbtt_fontinfo _font{};
    GlyphPages _pages;
    std::array<Slot, CACHED_SIZES> _slots;
    uint64_t _frame = 0;
    int _bakesThisFrame = 0;
    // Sizes asked for and not baked, with the frames in a row they have been asked for: this
    // frame's and the last one's.
    std::vector<std::pair<int, int>> _missedThisFrame;
    std::vector<std::pair<int, int>> _missedLastFrame;
};

}  // namespace backend
