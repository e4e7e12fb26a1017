#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include "backend/Gl.h"

namespace backend {

// The textures every size of the UI's font bakes its glyphs into (one channel of coverage), so
// that all the text of a frame draws from one texture in one draw. Glyphs are packed in rows as
// they are first drawn. Should a frame's glyphs overflow the page, a second page takes the rest
// (and those quads a draw of their own); the next frame then starts over on one empty page.
class GlyphPages {
public:
    static constexpr int SIDE = 2048;  // texels; the least every OpenGL ES 3.0 device can hold

    // Where a glyph's bitmap went: its page and its top-left texel.
    struct Place {
        GLuint texture = 0;
        glm::ivec2 texel{0};
    };

    GlyphPages();
    ~GlyphPages();
    GlyphPages(const GlyphPages&) = delete;
    GlyphPages& operator=(const GlyphPages&) = delete;

    // Copies a `size` bitmap of coverage (rows top first, tightly packed) into a free spot; a glyph
    // as large as a page does not fit and throws std::length_error.
    Place Add(glm::ivec2 size, const unsigned char* bitmap);
    // A buffer of at least `bytes` to render a glyph into before Add; valid until the next call.
    unsigned char* Scratch(size_t bytes);
    // The first page's texture; it lives as long as the pages.
    GLuint FirstTexture() const { return _pages.front().texture; }
    // True when a second page had to be opened since the last StartOver.
    bool Overflowed() const { return _pages.size() > 1; }
    // Forgets every glyph: the pages but the first are dropped, the first is reused from its top.
    void StartOver();

private:
    struct Page {
        GLuint texture = 0;
        glm::ivec2 pen{0};  // where the next glyph goes in the current row
        int rowHeight = 0;  // of the current row, its padding included
    };
    void OpenPage();

    std::vector<Page> _pages;
    // Kept at their largest, so that baking allocates only for a glyph larger than any before.
    std::vector<unsigned char> _scratch;
    std::vector<unsigned char> _padded;  // a glyph with its border of empty texels
};

}  // namespace backend
