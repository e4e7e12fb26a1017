#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// The file behind a key-value store, in the data directory: read once when the store opens,
// replaced atomically on every write. A file that cannot be read as the store is moved aside,
// never overwritten. While the store is open its process holds the data folder (DataFolder).
class StoreFile {
public:
    // `storeName` names the store in messages ("Save store"); `fileName` is its file.
    StoreFile(std::string storeName, std::string fileName);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // True when the file was opened for the current data directory and not closed since.
    bool IsOpenForCurrentDirectory() const;
    bool IsOpen() const { return _open; }
    // Opens the file of the current data directory and hands its JSON to `read`, which throws
    // std::invalid_argument naming what is wrong. A missing file is an empty store (`read` is not
    // called); so is anything else than a regular file at the path (with a warning; it is left
    // alone). Temporary files of interrupted writes beside it are removed first. A file that can
    // be read but not parsed (nesting deeper than JsonDocument::MAX_DEPTH included) or accepted
    // by `read` is damaged: it is renamed to <file>.damaged-<n> (the first free n from 1) with a
    // warning naming the file and the problem, and the store starts empty. When the folder cannot
    // be held (it is no folder, cannot be entered or written in, or another process holds it) or
    // the file cannot be read (a permission, an I/O error), the store starts empty with an error
    // naming the reason, leaves the file alone and refuses every write: Problem() says why.
    void Open(const std::function<void(const nlohmann::json&)>& read);
    // Gives back the folder; the next Open reads the file again.
    void Close();
    // Why the store cannot be written, or empty.
    std::string Problem() const;
    // Replaces the file with `contents` (AtomicFile), holding the folder first (made when
    // missing); throws std::system_error naming the reason when it cannot.
    void Write(const nlohmann::json& contents);

    // Checks that `root` is an object whose members are all among `allowed`, each an object;
    // throws std::invalid_argument naming the first that is not.
    static void CheckMembers(const nlohmann::json& root, std::initializer_list<std::string> allowed);
    // Throws std::invalid_argument naming the key unless it is valid UTF-8, which the file needs.
    static void CheckKey(const std::string& key);

private:
    // True when this store holds the folder; false when the folder is missing and not `create`d.
    bool HoldFolder(bool create);
    void Refuse(const std::system_error& error);
    void RemoveStaleTemporaries() const;
    void SetAside(const std::string& problem) const;

    std::string _storeName;
    std::string _fileName;
    std::filesystem::path _path;
    bool _open = false;
    bool _holdsFolder = false;
    std::optional<std::system_error> _refusal;  // why every write is refused, when one is
};

}  // namespace eng
