// The program on a data folder its stores cannot use: it stops before anything plays, with exit
// code 2 and a line naming the folder (or the store file) and the reason, and leaves it as it is.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/storage/DataFolder.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/ProgramRun.h"

namespace {

class ProgramDataFolderTest : public test::HeadlessTest {};

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ProgramDataFolderTest, AFolderTheStoresCannotUseStopsTheProgramWithItsReason) {
    const std::filesystem::path root = UserRoot();
    struct Row {
        const char* label;
        std::function<std::filesystem::path()> make;  // the data folder to give the program
        std::string reason;                           // what the line says after the folder or file
    };
    const Row rows[] = {
        {"a file",
         [&root] {
             std::filesystem::create_directories(root / "file-case");
             WriteText(root / "file-case" / "data", "not a folder");
             return root / "file-case" / "data";
         },
         " is a file"},
        {"a FIFO",
         [&root] {
             std::filesystem::create_directories(root / "fifo-case");
             mkfifo((root / "fifo-case" / "data").c_str(), 0600);
             return root / "fifo-case" / "data";
         },
         " is a FIFO"},
        {"below a file",
         [&root] {
             WriteText(root / "plain", "not a folder");
             return root / "plain" / "data";
         },
         ": Not a directory"},
        {"a store file that cannot be read",
         [&root] {
             std::filesystem::create_directories(root / "eio-case");
             // Reading it fails with an I/O error, for root as well.
             std::filesystem::create_symlink("/proc/self/mem", root / "eio-case" / "save.json");
             return root / "eio-case";
         },
         "/save.json: Input/output error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::filesystem::path data = row.make();
        const test::ProgramRun run = test::ProgramRun::Headless(UserRoot(), data, "--seconds 1");
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("stairclash: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(data.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(data.string() + "/save.json.damaged-1"));
    }
}

TEST_F(ProgramDataFolderTest, ASecondGameOnAFolderAnotherHoldsStopsAndTheFirstKeepsIt) {
    std::filesystem::create_directories(DataDir());
    ASSERT_TRUE(eng::DataFolder::Hold(DataDir(), false));  // this process plays the first game
    const test::ProgramRun second = test::ProgramRun::Headless(UserRoot(), DataDir(), "--seconds 1");
    eng::DataFolder::Release(DataDir());
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("stairclash: the data folder " + DataDir().string() +
                              " is in use by another process"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(std::filesystem::directory_iterator(DataDir()), std::filesystem::directory_iterator());

    const test::ProgramRun alone = test::ProgramRun::Headless(UserRoot(), DataDir(), "--seconds 1");
    EXPECT_EQ(alone.status, 0) << alone.err;
}

// Permission bits do not stop root, so these run for other users only.
TEST_F(ProgramDataFolderTest, APermissionProblemIsCannotReadNotDamage) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads and enters whatever the permission bits say";
    std::filesystem::create_directories(UserRoot() / "locked");
    std::filesystem::create_directories(DataDir());
    WriteText(DataDir() / "save.json", R"({"ints": {"Level": 3}})");
    chmod((DataDir() / "save.json").c_str(), 0);
    chmod((UserRoot() / "locked").c_str(), 0);
    const test::ProgramRun locked =
        test::ProgramRun::Headless(UserRoot(), UserRoot() / "locked", "--seconds 1");
    const test::ProgramRun unreadable = test::ProgramRun::Headless(UserRoot(), DataDir(), "--seconds 1");
    chmod((UserRoot() / "locked").c_str(), 0700);
    chmod((DataDir() / "save.json").c_str(), 0600);
    EXPECT_EQ(locked.status, 2);
    EXPECT_NE(locked.err.find("cannot open the data folder " + (UserRoot() / "locked").string() +
                              ": Permission denied"),
              std::string::npos)
        << locked.err;
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(
        unreadable.err.find("cannot read " + (DataDir() / "save.json").string() + ": Permission denied"),
        std::string::npos)
        << unreadable.err;
    EXPECT_EQ(unreadable.err.find("damaged"), std::string::npos) << unreadable.err;
    EXPECT_EQ(test::ProgramRun::Read(DataDir() / "save.json"), R"({"ints": {"Level": 3}})");
}

}  // namespace
