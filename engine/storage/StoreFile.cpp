#include "engine/storage/StoreFile.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"
#include "engine/platform/UserDirectories.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileContents.h"

namespace eng {

StoreFile::StoreFile(std::string storeName, std::string fileName)
    : _storeName(std::move(storeName)), _fileName(std::move(fileName)) {}

bool StoreFile::IsOpenForCurrentDirectory() const {
    // The path is compared as well as the flag, so after a change of data directory an open store
    // counts as not open.
    return _open && _path == UserDirectories::DataDirectory() / _fileName;
}

void StoreFile::Open(const std::function<void(const nlohmann::json&)>& read) {
    _path = UserDirectories::DataDirectory() / _fileName;
    _open = true;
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
    std::string problem;
    try {
        read(JsonDocument::Parse(FileContents::Read(_path)));
        return;
    } catch (const std::system_error& exception) {
        problem = "it could not be read: " + exception.code().message();
    } catch (const std::exception& exception) {
        problem = exception.what();
    }
    SetAside(problem);
}

void StoreFile::RemoveStaleTemporaries() const {
    // Only a write in progress owns a temporary, and none is while the store opens: any left
    // were made by a write that was killed.
    const std::string prefix = _fileName + ".tmp-";
    std::error_code error;
    int removed = 0;
    // When the directory cannot be opened, the iterator equals the end one and the body does not
    // run.
    for (const auto& entry : std::filesystem::directory_iterator(_path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        std::error_code entryError;
        // The tests run left to right, so remove is reached only for a regular file with the
        // prefix, and only a real removal is counted.
        if (name.starts_with(prefix) && entry.is_regular_file(entryError) &&
            std::filesystem::remove(entry.path(), entryError)) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Info(_storeName + ": removed " + std::to_string(removed) + " temporary file" +
                  (removed == 1 ? "" : "s") + " left by an interrupted write in " + _path.parent_path().string());
    }
}

void StoreFile::SetAside(const std::string& problem) const {
    std::filesystem::path aside;
    std::error_code error;
    // With .damaged-1 and .damaged-2 taken, n stops at 3 and the earlier copies are kept. exists
    // also gives false on an error, which ends the search.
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

void StoreFile::Write(const nlohmann::json& contents) const {
    // The text is built in full before AtomicFile is called, so a dump that throws leaves the file
    // as it was.
    AtomicFile::Write(_path, contents.dump(2) + "\n");
}

void StoreFile::CheckMembers(const nlohmann::json& root, std::initializer_list<std::string> allowed) {
    if (!root.is_object())
        throw std::invalid_argument("the file is not a JSON object");
    // Allowed members that are absent are no error: an empty object passes.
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
        // dump is run only for its strict UTF-8 check; the text is dropped.
        static_cast<void>(nlohmann::json(key).dump());
    } catch (const nlohmann::json::type_error&) {
        // The replace handler puts U+FFFD for bad bytes, so building the message does not throw in
        // turn.
        const std::string shown =
            nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        throw std::invalid_argument("the key " + shown + " is not valid UTF-8");
    }
}

}  // namespace eng
