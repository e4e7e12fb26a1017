#pragma once

#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

namespace eng {

// A file the program writes for its user as it runs (a transcript, a screenshot). The open never
// waits: a FIFO that no process reads is refused at once instead of blocking the program, and one
// with a reader is written as a stream. The first failed write (a full disk, a reader gone) is
// kept, the writes after it are dropped, and Close reports it: a run whose output was lost cannot
// pass for a good one.
class OutputFile : private std::streambuf {
public:
    // Creates or empties `path`; throws std::system_error naming the file when it cannot be
    // opened for writing.
    explicit OutputFile(const std::filesystem::path& path);
    // Closes without a word: call Close to learn whether everything was written.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Lives as long as this file; it goes bad at the first failed write.
    std::ostream& Stream() { return _stream; }
    // Writes what is still buffered and closes; throws std::system_error naming the file and
    // the first error any write met. Later calls do nothing.
    void Close();

private:
    int overflow(int c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;
    // Writes the buffer out; false once any write has failed.
    bool Drain();

    std::filesystem::path _path;
    int _descriptor = -1;  // -1 once closed
    int _error = 0;        // errno of the first failed write; 0 while all went well
    std::string _pending;
    std::ostream _stream;
};

}  // namespace eng
