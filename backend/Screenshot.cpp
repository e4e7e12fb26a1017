#include "backend/Screenshot.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stb_image_write.h>
#include "backend/Gl.h"

#include "engine/storage/OutputFile.h"

namespace backend {

void Screenshot::SavePng(eng::OutputFile& file, glm::ivec2 size) {
    const size_t row = static_cast<size_t>(size.x) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's the top.
    stbi_flip_vertically_on_write(1);
    // Encoded here and written by the file, which sees every failed write: stb's own file
    // writing drops the results of its writes and its close.
    std::string png;
    const auto append = [](void* context, void* bytes, int count) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(bytes),
                                                   static_cast<size_t>(count));
    };
    if (stbi_write_png_to_func(append, &png, size.x, size.y, 3, pixels.data(), static_cast<int>(row)) == 0)
        throw std::runtime_error("cannot encode the screenshot");
    file.Stream() << png;
    try {
        file.Close();
    } catch (const std::system_error& error) {
        throw std::runtime_error(std::string("the screenshot is lost: ") + error.what());
    }
}

}  // namespace backend
