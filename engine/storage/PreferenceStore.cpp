#include "engine/storage/PreferenceStore.h"

#include <climits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/detail/EngineContext.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/detail/StoreFile.h"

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

// A key and its new value, absent to remove it.
using Change = std::pair<std::string, std::optional<int>>;

// Writes the store with every change made, in one write. Memory changes only once the file
// holds the changes, so a failure leaves both as they were. Changes that change nothing need
// not touch the disk.
void Write(std::span<const Change> changes) {
    std::string keys;
    for (const auto& [key, value] : changes) {
        try {
            StoreFile::CheckKey(key);
        } catch (const std::invalid_argument& error) {
            throw PreferenceError("Preference store could not store a key: " + std::string(error.what()));
        }
        keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    }
    PreferenceState& state = Opened();
    std::map<std::string, int> changed = state.values;
    for (const auto& [key, value] : changes) {
        if (value) {
            changed[key] = *value;
        } else {
            changed.erase(key);
        }
    }
    if (changed == state.values)
        return;
    try {
        state.file.Write({{"ints", changed}});
    } catch (const std::system_error& error) {
        throw PreferenceError("Preference store could not store " + keys + ": " + error.what());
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
    const Change change{key, value};
    Write({&change, 1});
}

void PreferenceStore::SetInts(std::initializer_list<std::pair<std::string, int>> entries) {
    const std::vector<Change> changes(entries.begin(), entries.end());
    Write(changes);
}

std::string PreferenceStore::Problem() {
    return Opened().file.Problem();
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Opened().values.contains(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (!HasKey(key))
        return;
    const Change change{key, std::nullopt};
    Write({&change, 1});
}

void PreferenceStore::Save() {}

void PreferenceStore::Close() {
    // Uses State() rather than Opened(), which could load a file only to drop it.
    PreferenceState& state = State();
    state.file.Close();
    state.values.clear();
}

}  // namespace eng
