#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/EngineContext.h"

namespace eng {
namespace {

// The host's: the window outlives the runs it shows.
struct ScreenSize {
    int width = Screen::DEFAULT_WIDTH;
    int height = Screen::DEFAULT_HEIGHT;
};

ScreenSize& State() {
    return EngineContext::Host<ScreenSize>();
}

}  // namespace

int Screen::Width() { return State().width; }

int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    ScreenSize& size = State();
    size.width = std::max(1, width);
    size.height = std::max(1, height);
}

}  // namespace eng
