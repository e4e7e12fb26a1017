#include "engine/storage/FileContents.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

std::string FileContents::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::system_error(errno, std::generic_category(), "could not open " + path.string());
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        throw std::system_error(errno, std::generic_category(), "could not read " + path.string());
    return bytes;
}

}  // namespace eng
