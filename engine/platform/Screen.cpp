#include "engine/platform/Screen.h"

#include <algorithm>

namespace eng {
namespace {
int s_width = Screen::DEFAULT_WIDTH;
int s_height = Screen::DEFAULT_HEIGHT;
}  // namespace

int Screen::Width() { return s_width; }

int Screen::Height() { return s_height; }

void Screen::SetSize(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
}

}  // namespace eng
