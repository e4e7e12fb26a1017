#include "engine/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

using OutputFileTest = test::UserFilesTest;

// More than the file buffers, so some of it is written before Close.
const std::string LARGE(200000, 'x');

TEST_F(OutputFileTest, WritesToAFileAndToAFifoThatHasAReader) {
    const std::filesystem::path path = UserRoot() / "out.txt";
    WriteFile(path, "old contents, longer than the new");
    {
        eng::OutputFile file(path);
        file.Stream() << "line one\n" << LARGE;
        file.Close();
    }
    EXPECT_EQ(ReadFile(path), "line one\n" + LARGE);

    const std::filesystem::path fifo = UserRoot() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    eng::OutputFile file(fifo);
    file.Stream() << "through the pipe";
    file.Close();
    char bytes[64] = {};
    EXPECT_EQ(read(reader, bytes, sizeof bytes), 16);
    EXPECT_STREQ(bytes, "through the pipe");
    close(reader);
}

TEST_F(OutputFileTest, AFileThatCannotBeOpenedIsRefusedAtOnceWithItsName) {
    const std::filesystem::path fifo = UserRoot() / "unread-fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(UserRoot() / "folder");
    struct Row {
        std::filesystem::path path;
        int error;
        std::string message;
    };
    const Row rows[] = {
        {fifo, ENXIO, "cannot write " + fifo.string() + ", a FIFO that no process reads"},
        {UserRoot() / "missing" / "out.txt", ENOENT,
         "cannot write " + (UserRoot() / "missing" / "out.txt").string()},
        {UserRoot() / "folder", EISDIR, "cannot write " + (UserRoot() / "folder").string()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        try {
            eng::OutputFile file(row.path);
            FAIL() << "opened";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), row.error);
            EXPECT_EQ(std::string(error.what()),
                      row.message + ": " + std::generic_category().message(row.error));
        }
    }
}

TEST_F(OutputFileTest, AFailedWriteIsKeptAndReportedByClose) {
    struct Row {
        const char* what;
        std::filesystem::path path;
        size_t bytes;
        rlim_t limit;  // RLIM_INFINITY: none
        int error;
    };
    const Row rows[] = {
        {"a full device, written at close", "/dev/full", 10, RLIM_INFINITY, ENOSPC},
        {"a full device, written on the way", "/dev/full", LARGE.size(), RLIM_INFINITY, ENOSPC},
        {"a file past its size limit", UserRoot() / "limited.txt", LARGE.size(), 1000, EFBIG},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const test::FileSizeLimit limit(row.limit);
        eng::OutputFile file(row.path);
        file.Stream() << LARGE.substr(0, row.bytes);
        EXPECT_EQ(file.Stream().good(), row.bytes < 65536);  // the buffer took it all
        try {
            file.Close();
            FAIL() << "closed without an error";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), row.error);
            EXPECT_NE(std::string(error.what()).find("cannot write " + row.path.string()), std::string::npos)
                << error.what();
        }
        file.Close();  // once reported, closing again is quiet
    }
}

}  // namespace
