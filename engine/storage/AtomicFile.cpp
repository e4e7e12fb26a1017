#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// The temporary file while it is being written: closed, and removed unless it was committed.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& beside) : _path(beside.string() + ".tmp-XXXXXX") {
        _descriptor = mkstemp(_path.data());
        if (_descriptor < 0)
            ThrowErrno("could not create a temporary file beside " + beside.string());
    }
    ~TemporaryFile() {
        if (_descriptor >= 0)
            close(_descriptor);
        if (!_committed)
            unlink(_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    void WriteAll(std::string_view contents) const {
        while (!contents.empty()) {
            const ssize_t written = write(_descriptor, contents.data(), contents.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                ThrowErrno("could not write " + _path);
            }
            contents.remove_prefix(static_cast<size_t>(written));
        }
    }

    void FlushAndClose() {
        if (fsync(_descriptor) != 0)
            ThrowErrno("could not flush " + _path);
        const int descriptor = _descriptor;
        _descriptor = -1;
        // A network file system may report a failed write only here.
        if (close(descriptor) != 0)
            ThrowErrno("could not close " + _path);
    }

    void RenameOver(const std::filesystem::path& target) {
        if (rename(_path.c_str(), target.c_str()) != 0) {
            ThrowErrno("could not rename " + _path + " to " + target.string());
        }
        _committed = true;
    }

private:
    std::string _path;
    int _descriptor = -1;
    bool _committed = false;
};

// Without it the rename itself may not survive a power loss. The new contents are in place
// either way, so a failure here is a warning, not a failed write.
void SyncDirectory(const std::filesystem::path& directory) {
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    const bool synced = descriptor >= 0 && fsync(descriptor) == 0;
    const std::error_code error(errno, std::generic_category());
    if (descriptor >= 0)
        close(descriptor);
    if (!synced)
        Log::Warning("Could not sync the directory " + directory.string() + ": " + error.message());
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        throw std::system_error(error, "could not create the directory " + directory.string());
    TemporaryFile temporary(path);
    temporary.WriteAll(contents);
    temporary.FlushAndClose();
    temporary.RenameOver(path);
    SyncDirectory(directory);
    Written().Invoke();
}

Event<void()>& AtomicFile::Written() {
    struct Listeners {
        Event<void()> written;
    };
    return EngineContext::Host<Listeners>().written;
}

}  // namespace eng
