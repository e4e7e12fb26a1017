#include "backend/FontCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace backend {
namespace {

// Larger text is drawn from this size scaled up: such sizes come from animations, not reading.
constexpr int LARGEST_BAKED_PIXELS = 160;
constexpr int BAKES_PER_FRAME = 1;
constexpr int STEADY_FRAMES = 12;
constexpr size_t ATLAS_CACHE_SIZE = 24;  // sizes kept; the least recently drawn one makes room

}  // namespace

FontCache::FontCache() {
    std::ifstream file(FONT_FILE, std::ios::binary);
    _fontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (_fontData.empty())
        throw std::runtime_error(std::string("cannot read the font ") + FONT_FILE +
                                 " (the package fonts-dejavu-core; scripts/install-deps installs it)");
}

void FontCache::BeginFrame() {
    ++_frame;
    _bakesThisFrame = 0;
    _missedLastFrame.swap(_missedThisFrame);
    _missedThisFrame.clear();
}

FontCache::SizedAtlas FontCache::Atlas(int pixelHeight) {
    const int wanted = std::min(pixelHeight, LARGEST_BAKED_PIXELS);
    const auto scaled = [pixelHeight](BakedAtlas& baked, uint64_t frame) {
        baked.lastUsedFrame = frame;
        return SizedAtlas{baked.atlas.get(),
                          static_cast<float>(pixelHeight) / static_cast<float>(baked.atlas->PixelHeight())};
    };
    if (const auto found = _atlases.find(wanted); found != _atlases.end())
        return scaled(found->second, _frame);
    // A label whose size is animated would bake a size every frame: a size is baked only once it
    // has been asked for STEADY_FRAMES frames running (and within the frame's budget); until then
    // the nearest baked size stands in, scaled.
    int streak = 1;
    for (const auto& [size, frames] : _missedLastFrame) {
        if (size == wanted)
            streak = frames + 1;
    }
    const bool known = std::any_of(_missedThisFrame.begin(), _missedThisFrame.end(),
                                   [wanted](const auto& missed) { return missed.first == wanted; });
    if (!known)
        _missedThisFrame.emplace_back(wanted, streak);
    if ((streak < STEADY_FRAMES || _bakesThisFrame >= BAKES_PER_FRAME) && !_atlases.empty()) {
        auto nearest = _atlases.lower_bound(wanted);
        if (nearest == _atlases.end())
            nearest = std::prev(nearest);
        return scaled(nearest->second, _frame);
    }
    ++_bakesThisFrame;
    if (_atlases.size() >= ATLAS_CACHE_SIZE) {
        const auto oldest = std::min_element(
            _atlases.begin(), _atlases.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsedFrame < b.second.lastUsedFrame; });
        _atlases.erase(oldest);
    }
    BakedAtlas& baked = _atlases[wanted];
    baked.atlas = std::make_unique<FontAtlas>(_fontData, wanted);
    return scaled(baked, _frame);
}

}  // namespace backend
