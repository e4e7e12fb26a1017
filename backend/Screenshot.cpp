#include "backend/Screenshot.h"

#include <stdexcept>
#include <vector>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace backend {

void Screenshot::SavePng(const std::filesystem::path& file, glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's the top.
    stbi_flip_vertically_on_write(1);
    if (stbi_write_png(file.string().c_str(), size.x, size.y, 3, pixels.data(), static_cast<int>(row)) == 0)
        throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace backend
