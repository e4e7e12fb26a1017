// One libFuzzer target, the reader FUZZ_TARGET names ("level", "save", "preferences", "asset");
// CMake builds this file once per target. The stores and assets get a folder of their own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/UserDirectories.h"
#include "fuzz/FuzzEntry.h"

namespace {

// Removed when the fuzzer ends normally; a crash leaves it for the post-mortem.
struct Folders {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("stairclash-fuzz-" + std::string(FUZZ_TARGET) + "-" + std::to_string(getpid()));
    ~Folders() {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    std::filesystem::create_directories(TheFolders().root / "data");
    std::filesystem::create_directories(TheFolders().root / "resources");
    eng::UserDirectories::SetDataDirectory(TheFolders().root / "data");
    eng::UserDirectories::SetStateDirectory(TheFolders().root / "state");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::FuzzEntry::Feed(FUZZ_TARGET, bytes, TheFolders().root / "resources");
    return 0;
}
