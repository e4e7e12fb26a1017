#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>
#include <system_error>

#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

struct Lock {
    int descriptor = -1;  // the folder, opened to hold its flock
    int holds = 0;
};

// The host's: the locks are the process's, whatever run it is in.
struct DataFolderLocks {
    std::map<std::filesystem::path, Lock> locks;
    DataFolderLocks() = default;
    DataFolderLocks(const DataFolderLocks&) = delete;
    DataFolderLocks& operator=(const DataFolderLocks&) = delete;
    ~DataFolderLocks() {
        for (const auto& [folder, lock] : locks)
            close(lock.descriptor);
    }
};

[[noreturn]] void Refuse(std::errc error, const std::string& what) {
    throw std::system_error(std::make_error_code(error), what);
}

[[noreturn]] void Refuse(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::regular:
            return "a file";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "not a folder";
    }
}

// Opens the folder after checking what it is: opening a FIFO would wait for a writer.
int OpenFolder(const std::filesystem::path& folder, bool create) {
    const std::string name = "the data folder " + folder.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        if (!create)
            return -1;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw std::system_error(error, "cannot create " + name);
    } else if (error) {
        throw std::system_error(error, "cannot reach " + name);
    } else if (status.type() != std::filesystem::file_type::directory) {
        Refuse(std::errc::not_a_directory, name + " is " + KindOf(status.type()));
    }
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        Refuse(errno, "cannot open " + name);
    // Writes go through temporary files beside the stores, so the folder must take new files.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        const int denied = errno;
        close(descriptor);
        Refuse(denied, "cannot write in " + name);
    }
    return descriptor;
}

}  // namespace

bool DataFolder::Hold(const std::filesystem::path& folder, bool create) {
    std::map<std::filesystem::path, Lock>& locks = EngineContext::Host<DataFolderLocks>().locks;
    if (const auto held = locks.find(folder); held != locks.end()) {
        ++held->second.holds;
        return true;
    }
    const int descriptor = OpenFolder(folder, create);
    if (descriptor < 0)
        return false;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(descriptor);
        if (error == EWOULDBLOCK)
            Refuse(std::errc::device_or_resource_busy,
                   "the data folder " + folder.string() + " is in use by another process");
        Refuse(error, "cannot lock the data folder " + folder.string());
    }
    locks[folder] = {descriptor, 1};
    return true;
}

void DataFolder::Release(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, Lock>& locks = EngineContext::Host<DataFolderLocks>().locks;
    const auto held = locks.find(folder);
    if (held == locks.end() || --held->second.holds > 0)
        return;
    close(held->second.descriptor);
    locks.erase(held);
}

}  // namespace eng
