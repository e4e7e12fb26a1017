/*
 * Keeps the int values in a map and mirrors it to a JSON file. Reads and changes go through
 * Opened(), which loads the file when it is not open for the current directory; changes then go
 * through Write, which builds the new map, writes it out and only then adopts it. A refused key
 * and a failed write both surface as PreferenceError.
 */
#include "engine/storage/PreferenceStore.h"

#include <climits>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/EngineContext.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/StoreFile.h"

namespace eng {
namespace {

struct PreferenceState {
    StoreFile file{"Preference store", "preferences.json"};
    std::map<std::string, int> values;  // ordered, so the file's text is stable
};

PreferenceState& State() {
    return EngineContext::Host<PreferenceState>();
}

PreferenceState& Opened() {
    PreferenceState& state = State();
    if (state.file.IsOpenForCurrentDirectory())
        return state;
    // Values from a previous directory must go first: if the new file turns out unusable, the
    // store has to start empty.
    state.values.clear();
    state.file.Open([&state](const nlohmann::json& root) {
        StoreFile::CheckMembers(root, {"ints"});
        // Collected apart so that a bad entry throws before any value is taken over.
        std::map<std::string, int> read;
        // `root` is const, and operator[] on a const json object requires the key to exist.
        if (root.contains("ints")) {
            for (const auto& [key, value] : root["ints"].items())
                read[key] = JsonValues::ReadInt(value, "ints." + key, INT_MIN, INT_MAX);
        }
        state.values = std::move(read);
    });
    return state;
}

// Writes the store with `key` set to `value` (removed when absent). Memory changes only once
// the file holds the change, so a failure leaves both as they were.
void Write(const std::string& key, std::optional<int> value) {
    try {
        StoreFile::CheckKey(key);
    } catch (const std::invalid_argument& error) {
        throw PreferenceError("Preference store could not store a key: " + std::string(error.what()));
    }
    PreferenceState& state = Opened();
    std::map<std::string, int> changed = state.values;
    if (value) {
        changed[key] = *value;
    } else {
        changed.erase(key);
    }
    try {
        state.file.Write({{"ints", changed}});
    } catch (const std::system_error& error) {
        throw PreferenceError("Preference store could not store \"" + key + "\": " + error.what());
    }
    state.values = std::move(changed);
}

}  // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
    const PreferenceState& state = Opened();
    const auto it = state.values.find(key);
    return it == state.values.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    const PreferenceState& state = Opened();
    const auto it = state.values.find(key);
    // Rewriting what is already stored need not touch the disk.
    if (it != state.values.end() && it->second == value)
        return;
    Write(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Opened().values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Removing an absent key would change nothing, so it costs no write.
    if (HasKey(key))
        Write(key, std::nullopt);
}

void PreferenceStore::Save() {}

void PreferenceStore::Close() {
    // Uses State() rather than Opened(), which could load a file only to drop it.
    PreferenceState& state = State();
    state.file.Close();
    state.values.clear();
}

}  // namespace eng
