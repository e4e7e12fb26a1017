#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The file behind a key-value store, in the data directory: read once when the store opens,
// replaced atomically on every write. A file that cannot be read as the store is moved aside,
// never overwritten.
class StoreFile {
public:
    // `storeName` names the store in messages ("Save store"); `fileName` is its file.
    StoreFile(std::string storeName, std::string fileName);

    // True when the file was opened for the current data directory and not closed since.
    bool IsOpenForCurrentDirectory() const;
    bool IsOpen() const { return _open; }
    // Opens the file of the current data directory and hands its JSON to `read`, which throws
    // std::invalid_argument naming what is wrong. A missing file is an empty store (`read` is not
    // called); so is anything else than a regular file at the path (with a warning; it is left
    // alone). Temporary files of interrupted writes beside it are removed first. A file that
    // cannot be read, parsed (nesting deeper than JsonDocument::MAX_DEPTH included) or accepted by
    // `read` is renamed to <file>.damaged-<n> (the first free n from 1) with a warning naming
    // the file and the problem, and the store starts empty.
    void Open(const std::function<void(const nlohmann::json&)>& read);
    void Close() { _open = false; }
    // Replaces the file with `contents` (AtomicFile); throws std::system_error.
    void Write(const nlohmann::json& contents) const;

    // Checks that `root` is an object whose members are all among `allowed`, each an object;
    // throws std::invalid_argument naming the first that is not.
    static void CheckMembers(const nlohmann::json& root, std::initializer_list<std::string> allowed);
    // Throws std::invalid_argument naming the key unless it is valid UTF-8, which the file needs.
    static void CheckKey(const std::string& key);

private:
    void RemoveStaleTemporaries() const;
    void SetAside(const std::string& problem) const;

    std::string _storeName;
    std::string _fileName;
    std::filesystem::path _path;
    bool _open = false;
};

}  // namespace eng
