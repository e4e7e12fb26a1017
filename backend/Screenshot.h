#pragma once

#include <glm/vec2.hpp>

namespace eng {
class OutputFile;
}

namespace backend {

// Saving what was drawn.
class Screenshot {
public:
    // Reads the bound framebuffer's `size` pixels, writes them to `file` as an RGB PNG, top row
    // first, and closes it. Throws std::runtime_error naming the file and the reason when it
    // cannot be written.
    static void SavePng(eng::OutputFile& file, glm::ivec2 size);
};

}  // namespace backend
