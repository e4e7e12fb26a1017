#include "engine/storage/SaveStore.h"

#include <climits>
#include <cmath>
#include <map>
#include <span>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/detail/EngineContext.h"
#include "engine/storage/JsonValues.h"
#include "engine/storage/detail/StoreFile.h"

namespace eng {
namespace {

using Value = std::variant<int, float>;

struct SaveState {
    StoreFile file{"Save store", "save.json"};
    std::map<std::string, Value> values;  // ordered, so the file's text is stable
    bool unsaved = false;                 // a write failed; memory is ahead of the file
};

SaveState& State() {
    return EngineContext::Host<SaveState>();
}

// JSON has no NaN or infinities, so those are written as strings.
nlohmann::json FloatToJson(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// The three strings mirror FloatToJson. Any other string reaches ReadFloat, which refuses it, as
// it does a number too large for a float.
float FloatFromJson(const nlohmann::json& value, const std::string& where) {
    if (value == "NaN")
        return NAN;
    if (value == "Infinity")
        return INFINITY;
    if (value == "-Infinity")
        return -INFINITY;
    return JsonValues::ReadFloat(value, where);
}

// Fills a local map and hands it over at the end, so input that throws halfway leaves `values` as
// it was.
void Read(const nlohmann::json& root, std::map<std::string, Value>& values) {
    StoreFile::CheckMembers(root, {"ints", "floats"});
    std::map<std::string, Value> read;
    if (root.contains("ints")) {
        for (const auto& [key, value] : root["ints"].items())
            read[key] = JsonValues::ReadInt(value, "ints." + key, INT_MIN, INT_MAX);
    }
    if (root.contains("floats")) {
        for (const auto& [key, value] : root["floats"].items()) {
            // Both kinds share one map, so without this check the float would silently replace the
            // int of the same name.
            if (read.contains(key))
                throw std::invalid_argument("\"" + key + "\" is both an int and a float");
            read[key] = FloatFromJson(value, "floats." + key);
        }
    }
    values = std::move(read);
}

nlohmann::json ToJson(const std::map<std::string, Value>& values) {
    // Starts as an empty object because a default json value is null, which is what a store
    // without ints would otherwise put in the file.
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* asInt = std::get_if<int>(&value)) {
            ints[key] = *asInt;
        } else {
            floats[key] = FloatToJson(std::get<float>(value));
        }
    }
    return {{"ints", ints}, {"floats", floats}};
}

bool WriteAll() {
    SaveState& state = State();
    try {
        state.file.Write(ToJson(state.values));
        state.unsaved = false;
    } catch (const std::system_error& error) {
        state.unsaved = true;
        Log::Error("Save store: " + std::string(error.what()) +
                   "; the values stay in memory and are written again with the next change");
    }
    return !state.unsaved;
}

SaveState& Opened() {
    SaveState& state = State();
    if (state.file.IsOpenForCurrentDirectory())
        return state;
    // The file is still open for another directory. Close gives unsaved values a last try and
    // empties the map, so old values cannot mix with those loaded next.
    if (state.file.IsOpen())
        SaveStore::Close();
    state.file.Open([&state](const nlohmann::json& root) { Read(root, state.values); });
    return state;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    const SaveState& state = Opened();
    const auto it = state.values.find(key);
    if (it == state.values.end())
        return defaultValue;
    // A key stored as the other type counts as absent here: after SetFloat("x", 1.5f), GetInt("x",
    // 7) gives 7 although HasKey("x") is true.
    const T* typed = std::get_if<T>(&it->second);
    return typed ? *typed : defaultValue;
}

// NaN never equals itself; storing NaN over NaN is still no change.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index())
        return false;
    if (const int* asInt = std::get_if<int>(&a))
        return *asInt == std::get<int>(b);
    const float x = std::get<float>(a);
    const float y = std::get<float>(b);
    return x == y || (std::isnan(x) && std::isnan(y));
}

// A key the file cannot hold is refused before it reaches memory: kept there, it would fail
// every later write of the whole store.
bool AcceptsKey(const std::string& key) {
    try {
        StoreFile::CheckKey(key);
        return true;
    } catch (const std::invalid_argument& error) {
        Log::Error("Save store: " + std::string(error.what()) + "; nothing is stored under it");
        return false;
    }
}

// Stores every entry and writes them in one atomic write, unless one of the keys is refused.
using Entry = std::pair<std::string, Value>;

void SetAll(std::span<const Entry> entries) {
    // All keys are checked before any value changes, so one bad key in a batch leaves the whole
    // batch unstored.
    for (const auto& [key, value] : entries) {
        if (!AcceptsKey(key))
            return;
    }
    SaveState& state = Opened();
    // Starting from the flag retries an earlier failed write even when every entry already matches
    // memory.
    bool changed = state.unsaved;
    for (const auto& [key, value] : entries) {
        const auto it = state.values.find(key);
        // Pause and focus events save unchanged values; they need not touch the disk.
        if (it != state.values.end() && SameValue(it->second, value))
            continue;
        state.values[key] = value;
        changed = true;
    }
    if (changed)
        WriteAll();
}

}  // namespace

int SaveStore::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}

void SaveStore::SetInt(const std::string& key, int value) {
    const Entry entry{key, value};
    SetAll({&entry, 1});
}

void SaveStore::SetInts(std::initializer_list<std::pair<std::string, int>> entries) {
    const std::vector<Entry> values(entries.begin(), entries.end());
    SetAll(values);
}

void SaveStore::SetIntsAndFloats(std::initializer_list<std::pair<std::string, int>> ints,
                                 std::initializer_list<std::pair<std::string, float>> floats) {
    std::vector<Entry> values(ints.begin(), ints.end());
    values.insert(values.end(), floats.begin(), floats.end());
    SetAll(values);
}

float SaveStore::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}

void SaveStore::SetFloat(const std::string& key, float value) {
    const Entry entry{key, value};
    SetAll({&entry, 1});
}

std::string SaveStore::Problem() {
    return Opened().file.Problem();
}

bool SaveStore::HasKey(const std::string& key) {
    return Opened().values.contains(key);
}

void SaveStore::DeleteKey(const std::string& key) {
    SaveState& state = Opened();
    // Deleting an absent key writes nothing unless an earlier write is still owed.
    if (state.values.erase(key) > 0 || state.unsaved)
        WriteAll();
}

bool SaveStore::Save() {
    const SaveState& state = Opened();
    return !state.unsaved || WriteAll();
}

void SaveStore::Close() {
    SaveState& state = State();
    // Must come before the clearing below, since WriteAll builds the file from the values in
    // memory.
    if (state.file.IsOpen() && state.unsaved)
        WriteAll();
    state.file.Close();
    state.values.clear();
    state.unsaved = false;
}

}  // namespace eng
