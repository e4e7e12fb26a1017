#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

namespace backend {

// Saving what was drawn.
class Screenshot {
public:
    // Reads the bound framebuffer's `size` pixels and writes them as an RGB PNG, top row first.
    // Throws std::runtime_error naming the file when it cannot be written.
    static void SavePng(const std::filesystem::path& file, glm::ivec2 size);
};

}  // namespace backend
