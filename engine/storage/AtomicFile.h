#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/Event.h"

namespace eng {

// Replacing a file so that, whatever happens mid-way (a full disk, a crash, power loss), it
// holds either its old contents or its new contents, never a mix.
class AtomicFile {
public:
    // Writes `contents` to a temporary file beside `path`, flushes it to disk, renames it over
    // `path` and syncs the directory. Creates missing directories. Throws std::system_error
    // naming the step and the file when it cannot; the old file is then untouched and no
    // temporary file is left behind.
    static void Write(const std::filesystem::path& path, std::string_view contents);
    // Raised after every write that succeeded, so that a platform whose files live in memory
    // (the browser's) can copy them to lasting storage. Held by the host: it outlives resets.
    static Event<void()>& Written();
};

}  // namespace eng
