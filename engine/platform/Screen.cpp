#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

// The host's: the window outlives the runs it shows.
struct ScreenSize {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
    ScreenInsets insets;  // as reported, before fitting to the size
};

ScreenSize& State() {
    return EngineContext::Host<ScreenSize>();
}

// Cuts a pair of opposite insets back so they leave at least one pixel of the span between them.
void FitPair(int& low, int& high, int span) {
    low = std::clamp(low, 0, span - 1);
    high = std::clamp(high, 0, span - 1 - low);
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    ScreenSize& size = State();
    size.width = std::max(1, width);
    size.height = std::max(1, height);
}

ScreenInsets Screen::SafeAreaInsets() {
    const ScreenSize& size = State();
    ScreenInsets insets = size.insets;
    FitPair(insets.left, insets.right, size.width);
    FitPair(insets.bottom, insets.top, size.height);
    return insets;
}

void Screen::SetSafeAreaInsets(ScreenInsets insets) {
    State().insets = insets;
}

}  // namespace eng
