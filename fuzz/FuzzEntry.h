#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// What the fuzz targets feed, shared with the test that replays their corpus: each reader gets
// the bytes as its file would hold them. A reader may refuse the bytes in the way its contract
// names; anything else (another exception, a value that does not survive a rewrite) throws
// std::logic_error, which the fuzzer sees as a crash and the replay test as a failure.
class FuzzEntry {
public:
    FuzzEntry() = delete;

    // The level-file loader, which may only throw LevelFileError.
    static void LevelFile(std::string_view bytes);
    // save.json in the data directory: opened, its values rewritten and read back unchanged.
    static void SaveStore(std::string_view bytes);
    // preferences.json in the data directory, likewise.
    static void PreferenceStore(std::string_view bytes);
    // The first byte picks the asset type (player identity, brick data, upgrade table, sound);
    // the rest is its file in the resources folder `root`, loaded through Resources.
    static void DataAsset(std::string_view bytes, const std::filesystem::path& root);

    // The targets by name, for the corpus folders: "level", "save", "preferences", "asset".
    static void Feed(const std::string& target, std::string_view bytes, const std::filesystem::path& root);
};

}  // namespace fuzz
