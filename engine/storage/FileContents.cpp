/*
 * Reads a whole file into memory through POSIX calls: open, check the kind of file, then read
 * until the end. A failing step throws with the error code and the path, and the descriptor's
 * owner closes it as the exception unwinds.
 */
#include "engine/storage/FileContents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : _descriptor(descriptor) {}
    ~Descriptor() {
        if (_descriptor >= 0)
            close(_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

}  // namespace

std::string FileContents::Read(const std::filesystem::path& path) {
    // Without O_NONBLOCK the open itself would wait forever for a writer to a FIFO.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowErrno(errno, "could not open " + path.string());
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the check holds for the very file
    // read below even if the path is replaced meanwhile.
    if (fstat(file.Get(), &info) != 0)
        ThrowErrno(errno, "could not read " + path.string());
    if (!S_ISREG(info.st_mode))
        ThrowErrno(EINVAL, path.string() + " is not a regular file");
    std::string bytes;
    // The size is only a hint: the loop stops at end of file, so a file that has grown or shrunk
    // is still read to its actual end.
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "could not read " + path.string());
        }
        if (count == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

}  // namespace eng
