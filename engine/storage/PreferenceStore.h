#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/storage/PreferenceError.h"

namespace eng {

// The preference store: int values by key, kept across runs in preferences.json in the data
// directory (UserDirectories). Every change is written through to disk at once, atomically; a
// write that cannot be performed throws PreferenceError and leaves the store as it was, so what
// it holds in memory is always what is on disk. A damaged file (one read but not a store) is
// moved aside (preferences.json.damaged-<n>) with a warning and the store starts empty; one that
// cannot be read, or a data folder another process holds or that is no usable folder, is left
// alone and every write is refused (StoreFile).
class PreferenceStore {
public:
    // The int under `key`, or `defaultValue` (0 without one) when none is stored.
    static int GetInt(const std::string& key, int defaultValue = 0);
    // Throws PreferenceError when the value cannot be written, a key that is not valid UTF-8 included.
    static void SetInt(const std::string& key, int value);
    // Stores every entry in one atomic write: after a crash the file holds all of them or none.
    // Throws PreferenceError as SetInt does, and then stores none of them.
    static void SetInts(std::initializer_list<std::pair<std::string, int>> entries);

    static bool HasKey(const std::string& key);

    // Opens the store: why it stores no change (its folder cannot be used or another process
    // holds it, its file cannot be read), or empty. The program checks it before it plays.
    static std::string Problem();
    // Removes the key; throws PreferenceError when the removal cannot be written.
    static void DeleteKey(const std::string& key);

    // Every change is already on disk; kept for callers that flush explicitly.
    static void Save();
    // Forgets the values in memory; the next use reads the file again (a restart, as tests see it).
    static void Close();
};

}  // namespace eng
