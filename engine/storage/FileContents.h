#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Whole-file reads for the engine's own files (stores, sounds).
class FileContents {
public:
    // The file's bytes; throws std::system_error naming the file when it cannot be read or is
    // not a regular file (a FIFO or a device is refused at once instead of waiting on it).
    static std::string Read(const std::filesystem::path& path);
};

}  // namespace eng
