#include "fuzz/FuzzEntry.h"

#include <bit>
#include <climits>
#include <fstream>
#include <map>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickDataSo.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/levels/LevelFileError.h"
#include "game/levels/LevelLoader.h"

namespace fuzz {
namespace {

// Written by both store targets to give the store a change to save, then read back to prove that
// the change reached the file.
const char* const PROBE_KEY = "fuzz.probe";

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("could not write " + path.string());
}

// Leaves the data directory empty for the next input.
void ClearDirectory(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        std::filesystem::remove_all(entry.path());
}

// The keys the file holds under `member`, when it parses as an object holding one.
std::vector<std::string> KeysOf(std::string_view bytes, const std::string& member) {
    // With exceptions turned off, bad JSON yields a discarded value, which is not an object, so
    // the result is an empty list.
    const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    std::vector<std::string> keys;
    if (root.is_object() && root.contains(member) && root[member].is_object()) {
        for (const auto& [key, value] : root[member].items())
            keys.push_back(key);
    }
    return keys;
}

using Stored = std::variant<std::monostate, int, uint32_t>;  // absent, an int, a float's bits

// What the save store holds under each key the file names; a float by its bits, so NaN compares.
std::map<std::string, Stored> SaveValues(const std::vector<std::string>& keys) {
    std::map<std::string, Stored> values;
    for (const std::string& key : keys) {
        if (!eng::SaveStore::HasKey(key)) {
            values[key] = std::monostate{};
        } else if (const int asInt = eng::SaveStore::GetInt(key, INT_MIN);
                   asInt == eng::SaveStore::GetInt(key, INT_MAX)) {
            values[key] = asInt;
        } else {
            values[key] = std::bit_cast<uint32_t>(eng::SaveStore::GetFloat(key));
        }
    }
    return values;
}

// Absent keys are left out, and comparing two such maps still notices a key that appears or
// vanishes.
std::map<std::string, int> PreferenceValues(const std::vector<std::string>& keys) {
    std::map<std::string, int> values;
    for (const std::string& key : keys) {
        if (eng::PreferenceStore::HasKey(key))
            values[key] = eng::PreferenceStore::GetInt(key);
    }
    return values;
}

// Every input is loaded under the same name, so the assets are unloaded at the end to keep one
// input's result from serving the next.
template <class Asset>
void LoadAsset(std::string_view bytes, const std::filesystem::path& root) {
    WriteBytes(root / "Fuzzed.json", bytes);
    eng::Resources::SetRoot(root);
    static_cast<void>(eng::Resources::Load<Asset>("Fuzzed"));
    eng::Resources::UnloadAll();
}

}  // namespace

void FuzzEntry::LevelFile(std::string_view bytes) {
    try {
        // The parsed level is dropped, because only the way the parser fails matters. Any
        // exception other than LevelFileError passes through to the caller.
        static_cast<void>(game::LevelLoader::Parse("fuzzed.json", std::string(bytes)));
    } catch (const game::LevelFileError&) {
    }
}

void FuzzEntry::SaveStore(std::string_view bytes) {
    const std::filesystem::path directory = eng::UserDirectories::DataDirectory();
    // Closed before the file is replaced, so that the next read opens the new bytes.
    eng::SaveStore::Close();
    WriteBytes(directory / "save.json", bytes);
    std::vector<std::string> keys = KeysOf(bytes, "ints");
    for (std::string& key : KeysOf(bytes, "floats"))
        keys.push_back(std::move(key));
    // Taken before the probe is written, as the reference for the comparison below.
    const std::map<std::string, Stored> before = SaveValues(keys);
    eng::SaveStore::SetInt(PROBE_KEY, 7);
    eng::SaveStore::Close();
    // These reads come after Close, so they see the rewritten file and not values left in memory.
    if (SaveValues(keys) != before || eng::SaveStore::GetInt(PROBE_KEY) != 7)
        throw std::logic_error("the save store lost a value when it rewrote its file");
    // Closed again because the check above reopened the store; the directory is emptied only after
    // that.
    eng::SaveStore::Close();
    ClearDirectory(directory);
}

void FuzzEntry::PreferenceStore(std::string_view bytes) {
    const std::filesystem::path directory = eng::UserDirectories::DataDirectory();
    eng::PreferenceStore::Close();
    WriteBytes(directory / "preferences.json", bytes);
    const std::vector<std::string> keys = KeysOf(bytes, "ints");
    const std::map<std::string, int> before = PreferenceValues(keys);
    eng::PreferenceStore::SetInt(PROBE_KEY, 7);
    eng::PreferenceStore::Close();
    if (PreferenceValues(keys) != before || eng::PreferenceStore::GetInt(PROBE_KEY) != 7)
        throw std::logic_error("the preference store lost a value when it rewrote its file");
    eng::PreferenceStore::Close();
    ClearDirectory(directory);
}

void FuzzEntry::DataAsset(std::string_view bytes, const std::filesystem::path& root) {
    if (bytes.empty())
        return;
    const std::string_view file = bytes.substr(1);
    switch (static_cast<unsigned char>(bytes.front()) % 4) {
        case 0:
            LoadAsset<game::PlayerDataSo>(file, root);
            break;
        case 1:
            LoadAsset<game::BrickDataSo>(file, root);
            break;
        case 2:
            LoadAsset<game::UpgradeDataSo>(file, root);
            break;
        default:
            LoadAsset<eng::AudioClip>(file, root);
            break;
    }
}

// Only the asset target uses root; the store targets work in the data directory. An unknown name
// throws, so a misspelt target cannot pass as a run that found nothing.
void FuzzEntry::Feed(const std::string& target, std::string_view bytes, const std::filesystem::path& root) {
    if (target == "level") {
        LevelFile(bytes);
    } else if (target == "save") {
        SaveStore(bytes);
    } else if (target == "preferences") {
        PreferenceStore(bytes);
    } else if (target == "asset") {
        DataAsset(bytes, root);
    } else {
        throw std::invalid_argument("no fuzz target named " + target);
    }
}

}  // namespace fuzz
