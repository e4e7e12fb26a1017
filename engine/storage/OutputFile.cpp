#include "engine/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace eng {
namespace {

constexpr size_t BUFFER_BYTES = 65536;

}  // namespace

OutputFile::OutputFile(const std::filesystem::path& path) : _path(path), _stream(this) {
    // Without O_NONBLOCK the open of a FIFO would wait for a reader, forever if none comes.
    _descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (_descriptor < 0) {
        const int error = errno;
        struct stat info {};
        if (error == ENXIO && stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
            throw std::system_error(error, std::generic_category(),
                                    "cannot write " + path.string() + ", a FIFO that no process reads");
        throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
    }
    // Open, the file is written like any other: a slow reader of a FIFO is waited for.
    const int flags = fcntl(_descriptor, F_GETFL);
    if (flags < 0 || fcntl(_descriptor, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        close(_descriptor);
        throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
    }
    _pending.reserve(BUFFER_BYTES);
}

OutputFile::~OutputFile() {
    if (_descriptor >= 0)
        close(_descriptor);
}

void OutputFile::Close() {
    if (_descriptor < 0)
        return;
    Drain();
    if (close(_descriptor) != 0 && _error == 0)
        _error = errno;
    _descriptor = -1;
    if (_error != 0)
        throw std::system_error(_error, std::generic_category(), "cannot write " + _path.string());
}

int OutputFile::overflow(int c) {
    if (c == traits_type::eof())
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize OutputFile::xsputn(const char* bytes, std::streamsize count) {
    if (_error != 0 || _descriptor < 0)
        return 0;
    _pending.append(bytes, static_cast<size_t>(count));
    if (_pending.size() >= BUFFER_BYTES && !Drain())
        return 0;
    return count;
}

int OutputFile::sync() {
    return Drain() ? 0 : -1;
}

bool OutputFile::Drain() {
    size_t written = 0;
    while (_error == 0 && _descriptor >= 0 && written < _pending.size()) {
        const ssize_t count = write(_descriptor, _pending.data() + written, _pending.size() - written);
        if (count >= 0)
            written += static_cast<size_t>(count);
        else if (errno != EINTR)
            _error = errno;
    }
    _pending.clear();
    return _error == 0;
}

}  // namespace eng
