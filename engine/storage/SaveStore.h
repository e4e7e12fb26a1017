#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace eng {

// The save store: int and float values by key, kept across runs in save.json in the data
// directory (UserDirectories). Values live in memory and every change is written through to
// disk at once, atomically, so a run killed without a quit event loses nothing already set.
// A key holds one value of one type; reading it as the other type gives the default.
// A damaged file (one read but not a store) is moved aside (save.json.damaged-<n>) with a
// warning and the store starts empty; one that cannot be read, or a data folder another process
// holds or that is no usable folder, is left alone and every write is refused (StoreFile). A write that fails
// is logged at error level; the value stays in memory and is written again by the next change or Save(). A
// key that is not valid UTF-8 is refused with an error line and nothing is stored under it; the store stays
// writable.
class SaveStore {
public:
    // The int under `key`, or `defaultValue` (0 without one) when none is stored.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // Stores every entry in one atomic write: after a crash the file holds all of them or none.
    // One refused key refuses them all.
    static void SetInts(std::initializer_list<std::pair<std::string, int>> entries);
    // SetInts with floats besides: a purchase stores the level bought and the coins paid for it
    // in one write.
    static void SetIntsAndFloats(std::initializer_list<std::pair<std::string, int>> ints,
                                 std::initializer_list<std::pair<std::string, float>> floats);

    // The float under `key`, or `defaultValue` (0 without one) when none is stored.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);

    static bool HasKey(const std::string& key);

    // Opens the store: why it stores no change (its folder cannot be used or another process
    // holds it, its file cannot be read), or empty. The program checks it before it plays.
    static std::string Problem();
    // Removes the key; doing so for a key that is not stored does nothing.
    static void DeleteKey(const std::string& key);

    // Writes whatever an earlier failed write left only in memory. True when everything the
    // store holds is on disk.
    static bool Save();
    // Saves, then forgets the values in memory (any that still cannot be written are lost, and
    // reported); the next use reads the file again, as after a restart.
    static void Close();
};

}  // namespace eng
