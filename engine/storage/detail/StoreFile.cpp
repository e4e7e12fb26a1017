#include "engine/storage/detail/StoreFile.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/detail/JsonDocument.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileContents.h"

namespace eng {

StoreFile::StoreFile(std::string storeName, std::string fileName)
    : _storeName(std::move(storeName)), _fileName(std::move(fileName)) {}

bool StoreFile::IsOpenForCurrentDirectory() const {
    return _open && _path == UserDirectories::DataDirectory() / _fileName;
}

StoreFile::~StoreFile() {
    Close();
}

void StoreFile::Open(const std::function<void(const nlohmann::json&)>& read) {
    Close();
    _path = UserDirectories::DataDirectory() / _fileName;
    _open = true;
    try {
        // A missing folder holds no file and no temporaries; the first write makes and holds it.
        if (!HoldFolder(false))
            return;
    } catch (const std::system_error& error) {
        Refuse(error);
        return;
    }
    RemoveStaleTemporaries();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    if (!error && !std::filesystem::is_regular_file(status)) {
        // Not ours to move or read: a FIFO would block the read forever.
        Log::Warning(_storeName + " file " + _path.string() +
                     " is not a regular file; starting from defaults");
        return;
    }
    std::string contents;
    try {
        if (error)
            throw std::system_error(error, "could not read " + _path.string());
        contents = FileContents::Read(_path);
    } catch (const std::system_error& exception) {
        // Not damage: the file may be whole, and is neither moved nor written over.
        Refuse(std::system_error(exception.code(), "cannot read " + _path.string()));
        return;
    }
    try {
        read(JsonDocument::Parse(contents));
    } catch (const std::exception& exception) {
        SetAside(exception.what());
    }
}

void StoreFile::Close() {
    if (_holdsFolder)
        DataFolder::Release(_path.parent_path());
    _holdsFolder = false;
    _open = false;
    _refusal.reset();
}

bool StoreFile::HoldFolder(bool create) {
    if (!_holdsFolder)
        _holdsFolder = DataFolder::Hold(_path.parent_path(), create);
    return _holdsFolder;
}

void StoreFile::Refuse(const std::system_error& error) {
    _refusal = error;
    Log::Error(_storeName + ": " + error.what() + "; starting from defaults, and no change is stored");
}

std::string StoreFile::Problem() const {
    return _refusal ? _refusal->what() : "";
}

void StoreFile::RemoveStaleTemporaries() const {
    // Only a write in progress owns a temporary. This process holds the folder, so no other one
    // is writing, and none of ours is while the store opens: any left were made by a write that
    // was killed.
    const std::string prefix = _fileName + ".tmp-";
    std::error_code error;
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        std::error_code entryError;
        if (name.starts_with(prefix) && entry.is_regular_file(entryError) &&
            std::filesystem::remove(entry.path(), entryError)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Info(_storeName + ": removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " left by an interrupted write in " +
                  _path.parent_path().string());
    }
}

void StoreFile::SetAside(const std::string& problem) const {
    std::filesystem::path aside;
    std::error_code error;
    for (int n = 1;; ++n) {
        aside = _path.string() + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error))
            break;
    }
    std::filesystem::rename(_path, aside, error);
    if (error) {
        Log::Error(_storeName + " file " + _path.string() + " is damaged (" + problem +
                   ") and could not be moved aside (" + error.message() + "); starting from defaults");
        return;
    }
    Log::Warning(_storeName + " file " + _path.string() + " is damaged (" + problem + "); moved it to " +
                 aside.string() + " and starting from defaults");
}

void StoreFile::Write(const nlohmann::json& contents) {
    if (_refusal)
        throw *_refusal;
    HoldFolder(true);
    AtomicFile::Write(_path, contents.dump(2) + "\n");
}

void StoreFile::CheckMembers(const nlohmann::json& root, std::initializer_list<std::string> allowed) {
    if (!root.is_object())
        throw std::invalid_argument("the file is not a JSON object");
    for (const auto& [name, value] : root.items()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw std::invalid_argument("unexpected member \"" + name + "\"");
        }
        if (!value.is_object())
            throw std::invalid_argument("\"" + name + "\" is not an object");
    }
}

void StoreFile::CheckKey(const std::string& key) {
    try {
        static_cast<void>(nlohmann::json(key).dump());
    } catch (const nlohmann::json::type_error&) {
        const std::string shown =
            nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        throw std::invalid_argument("the key " + shown + " is not valid UTF-8");
    }
}

}  // namespace eng
