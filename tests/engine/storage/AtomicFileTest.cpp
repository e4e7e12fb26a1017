#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <system_error>

#include <gtest/gtest.h>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

using AtomicFileTest = test::UserFilesTest;

TEST_F(AtomicFileTest, CreatesMissingDirectoriesAndReplacesTheContents) {
    const std::filesystem::path path = DataDir() / "deeper" / "file.json";
    // The longer text goes first, so that any of it surviving the second write would show up in
    // the comparison.
    eng::AtomicFile::Write(path, "first, and longer than the second");
    eng::AtomicFile::Write(path, "second");
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(FileNames(path.parent_path()), std::vector<std::string>{"file.json"});
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileIntactAndNoTemporaryFile) {
    const std::filesystem::path path = DataDir() / "file.json";
    eng::AtomicFile::Write(path, "old contents");
    try {
        // 64 bytes exceed the limit of 16, so the write fails partway. The limit is scoped to the
        // try block and is lifted before the checks below.
        const test::FileSizeLimit limit(16);
        eng::AtomicFile::Write(path, std::string(64, 'x'));
        FAIL() << "the write should have failed";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EFBIG);
        EXPECT_NE(std::string(error.what()).find((DataDir() / "file.json.tmp-").string()), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(ReadFile(path), "old contents");
    EXPECT_EQ(FileNames(DataDir()), std::vector<std::string>{"file.json"});
}

// The browser copies the data folder to lasting storage on this signal: it must come after each
// write that is in place, and never for one that failed.
TEST_F(AtomicFileTest, TellsOfEveryWriteThatSucceededAndOfNoOther) {
    int written = 0;
    const auto token = eng::AtomicFile::Written().Add([&written] { ++written; });
    const std::filesystem::path path = DataDir() / "file.json";
    eng::AtomicFile::Write(path, "one");
    eng::AtomicFile::Write(path, "two");
    EXPECT_EQ(written, 2);
    {
        const test::FileSizeLimit limit(16);
        EXPECT_THROW(eng::AtomicFile::Write(path, std::string(64, 'x')), std::system_error);
    }
    EXPECT_EQ(written, 2);
    eng::AtomicFile::Written().Remove(token);
}

TEST_F(AtomicFileTest, ADirectoryThatCannotBeMadeIsNamed) {
    // A regular file stands where a directory is needed, so creating the parent fails before any
    // contents are written.
    WriteFile(UserRoot() / "plain-file", "not a directory");
    try {
        eng::AtomicFile::Write(UserRoot() / "plain-file" / "file.json", "contents");
        FAIL() << "the write should have failed";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("could not create the directory"), std::string::npos)
            << error.what();
    }
}

}  // namespace
