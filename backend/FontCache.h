#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "backend/FontAtlas.h"

namespace backend {

// The UI's font, baked at the exact pixel sizes text is drawn at so that it stays sharp at every
// scale. A size that changes every frame (an animated label) borrows the nearest baked one,
// scaled, until it has held still long enough to be baked itself; a frame bakes at most one size,
// and the least recently drawn size makes room when the cache is full.
class FontCache {
public:
    static constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // An atlas to draw text of some pixel height from and the scale to draw its glyphs at: 1 for
    // the exact size. Valid until the next Atlas call.
    struct SizedAtlas {
        const FontAtlas* atlas;
        float scale;
    };

    // Throws std::runtime_error naming the font file when it cannot be read.
    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Opens a frame: the bake budget and the sizes' streaks count per frame.
    void BeginFrame();
    SizedAtlas Atlas(int pixelHeight);

private:
    struct BakedAtlas {
        std::unique_ptr<FontAtlas> atlas;
        uint64_t lastUsedFrame = 0;
    };

    std::vector<unsigned char> _fontData;
    std::map<int, BakedAtlas> _atlases;  // by pixel height
    uint64_t _frame = 0;
    int _bakesThisFrame = 0;
    // Sizes asked for and not baked, with the frames in a row they have been asked for: this
    // frame's and the last one's.
    std::vector<std::pair<int, int>> _missedThisFrame;
    std::vector<std::pair<int, int>> _missedLastFrame;
};

}  // namespace backend
