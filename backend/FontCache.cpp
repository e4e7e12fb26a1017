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
// Distinct sizes a frame asks for without their own baked yet; more only costs an allocation.
constexpr size_t MISSED_SIZES_RESERVED = 64;

}  // namespace

FontCache::FontCache() {
    std::ifstream file(FONT_FILE, std::ios::binary);
    _fontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (_fontData.empty())
        throw std::runtime_error(std::string("cannot read the font ") + FONT_FILE +
                                 " (the package fonts-dejavu-core; scripts/install-deps installs it)");
    if (!stbtt_InitFont(&_font, _fontData.data(), stbtt_GetFontOffsetForIndex(_fontData.data(), 0)))
        throw std::runtime_error(std::string("the font ") + FONT_FILE + " is not a TrueType font");
    _missedThisFrame.reserve(MISSED_SIZES_RESERVED);
    _missedLastFrame.reserve(MISSED_SIZES_RESERVED);
}

void FontCache::BeginFrame() {
    ++_frame;
    _bakesThisFrame = 0;
    _missedLastFrame.swap(_missedThisFrame);
    _missedThisFrame.clear();
    if (_pages.Overflowed()) {
        _pages.StartOver();
        for (Slot& slot : _slots) {
            if (slot.atlas)
                slot.atlas->Forget();
        }
    }
}

FontCache::SizedAtlas FontCache::Atlas(int pixelHeight) {
    const int wanted = std::min(pixelHeight, LARGEST_BAKED_PIXELS);
    const auto scaled = [this, pixelHeight](Slot& slot) {
        slot.lastUsedFrame = _frame;
        return SizedAtlas{&*slot.atlas,
                          static_cast<float>(pixelHeight) / static_cast<float>(slot.atlas->PixelHeight())};
    };
    Slot* nearestAbove = nullptr;
    Slot* largest = nullptr;
    Slot* vacant = nullptr;
    Slot* oldest = nullptr;
    for (Slot& slot : _slots) {
        if (!slot.atlas) {
            vacant = vacant ? vacant : &slot;
            continue;
        }
        const int size = slot.atlas->PixelHeight();
        if (size == wanted)
            return scaled(slot);
        if (size > wanted && (!nearestAbove || size < nearestAbove->atlas->PixelHeight()))
            nearestAbove = &slot;
        if (!largest || size > largest->atlas->PixelHeight())
            largest = &slot;
        // Of the least recently drawn sizes, the smallest makes room.
        if (!oldest || slot.lastUsedFrame < oldest->lastUsedFrame ||
            (slot.lastUsedFrame == oldest->lastUsedFrame && size < oldest->atlas->PixelHeight()))
            oldest = &slot;
    }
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
    if ((streak < STEADY_FRAMES || _bakesThisFrame >= BAKES_PER_FRAME) && largest)
        return scaled(nearestAbove ? *nearestAbove : *largest);
    ++_bakesThisFrame;
    Slot& slot = vacant ? *vacant : *oldest;
    slot.atlas.emplace(_font, _pages, wanted);
    return scaled(slot);
}

}  // namespace backend
