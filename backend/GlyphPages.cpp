#include "backend/GlyphPages.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace backend {

GlyphPages::GlyphPages() {
    OpenPage();
}

GlyphPages::~GlyphPages() {
    for (const Page& page : _pages)
        glDeleteTextures(1, &page.texture);
}

void GlyphPages::OpenPage() {
    Page page;
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // Texels no glyph has written are never sampled: each glyph is written with an empty border.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SIDE, SIDE, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _pages.push_back(page);
}

GlyphPages::Place GlyphPages::Add(glm::ivec2 size, const unsigned char* bitmap) {
    // The glyph goes down with an empty texel all round, so that filtering at its edges blends with
    // nothing but empty texels; neighbours share their borders.
    const glm::ivec2 block = size + 2;
    if (block.x > SIDE || block.y > SIDE)
        throw std::length_error("a glyph larger than the glyph page");
    Page* page = &_pages.back();
    if (page->pen.x + block.x > SIDE) {
        page->pen = {0, page->pen.y + page->rowHeight};
        page->rowHeight = 0;
    }
    if (page->pen.y + block.y > SIDE) {
        OpenPage();
        page = &_pages.back();
    }
    const glm::ivec2 corner = page->pen;
    page->pen.x += block.x - 1;
    page->rowHeight = std::max(page->rowHeight, block.y - 1);

    const size_t bytes = static_cast<size_t>(block.x) * static_cast<size_t>(block.y);
    if (_padded.size() < bytes)
        _padded.resize(bytes);
    std::fill(_padded.begin(), _padded.begin() + static_cast<std::ptrdiff_t>(bytes), 0);
    for (int row = 0; row < size.y; ++row)
        std::memcpy(&_padded[static_cast<size_t>(row + 1) * block.x + 1],
                    bitmap + static_cast<size_t>(row) * size.x, static_cast<size_t>(size.x));
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, block.x, block.y, GL_RED, GL_UNSIGNED_BYTE,
                    _padded.data());
    return {page->texture, corner + 1};
}

unsigned char* GlyphPages::Scratch(size_t bytes) {
    if (_scratch.size() < bytes)
        _scratch.resize(bytes);
    return _scratch.data();
}

void GlyphPages::StartOver() {
    for (size_t i = 1; i < _pages.size(); ++i)
        glDeleteTextures(1, &_pages[i].texture);
    _pages.resize(1);
    _pages.front().pen = {0, 0};
    _pages.front().rowHeight = 0;
}

}  // namespace backend
