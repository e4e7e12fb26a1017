// What both stores share through their file: temporaries of killed writes, special files at the
// store's path, files nested too deep to walk, a second process on the folder, folders and files
// that cannot be used, and keys the file cannot hold.
#include "engine/storage/detail/StoreFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PreferenceError.h"
#include "tests/engine/storage/UserFilesTest.h"
#include "tests/support/RenameGate.h"

namespace {

// One of the two stores, driven through the same few calls.
struct StoreCase {
    const char* name;
    const char* fileName;
    std::function<int(const std::string& key, int defaultValue)> get;
    std::function<void(const std::string& key, int value)> set;
    std::function<void()> close;
};

const StoreCase SAVE{"Save", "save.json",
                     [](const std::string& key, int value) { return eng::SaveStore::GetInt(key, value); },
                     [](const std::string& key, int value) { eng::SaveStore::SetInt(key, value); },
                     [] { eng::SaveStore::Close(); }};
const StoreCase PREFERENCES{
    "Preference", "preferences.json",
    [](const std::string& key, int value) { return eng::PreferenceStore::GetInt(key, value); },
    [](const std::string& key, int value) { eng::PreferenceStore::SetInt(key, value); },
    [] { eng::PreferenceStore::Close(); }};

class StoreFileTest : public test::UserFilesTest, public ::testing::WithParamInterface<StoreCase> {
protected:
    std::filesystem::path StorePath() const { return DataDir() / GetParam().fileName; }
};

TEST_P(StoreFileTest, TemporariesOfKilledWritesAreRemovedWhenTheStoreOpens) {
    const std::string file = GetParam().fileName;
    WriteFile(StorePath(), R"({"ints": {"Level": 3}})");
    for (const std::string suffix : {".tmp-a1B2c3", ".tmp-Zz9yX8"})
        WriteFile(DataDir() / (file + suffix), "{\"ints\": {");
    WriteFile(DataDir() / "other.json.tmp-a1B2c3", "not the store's");
    EXPECT_EQ(GetParam().get("Level", 0), 3);
    EXPECT_EQ(FileNames(DataDir()), (std::vector<std::string>{"other.json.tmp-a1B2c3", file}));
    EXPECT_EQ(InfosContaining("removed 2 temporary files"), 1);
}

TEST_P(StoreFileTest, AFifoAtTheStoresPathGivesDefaultsWithAWarningInsteadOfWaiting) {
    std::filesystem::create_directories(DataDir());
    ASSERT_EQ(mkfifo(StorePath().c_str(), 0600), 0);
    EXPECT_EQ(GetParam().get("Level", 2), 2);
    EXPECT_EQ(WarningsContaining(StorePath().string() + " is not a regular file; starting from defaults"), 1);
    GetParam().set("Level", 4);  // the write replaces it with a store
    GetParam().close();
    EXPECT_TRUE(std::filesystem::is_regular_file(StorePath()));
    EXPECT_EQ(GetParam().get("Level", 2), 4);
}

// A value nested tens of thousands deep once crashed every start: its message printed it whole,
// recursing a level at a time. Now nesting is bounded before the parse, brackets inside strings
// do not count, and messages show values by kind.
TEST_P(StoreFileTest, DeeplyNestedFilesAreSetAsideAndMessagesNeverPrintValuesWhole) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string atLimit = std::string(62, '[') + std::string(62, ']');  // 64 with the two objects
    struct Row {
        const char* label;
        std::string contents;
        std::string problem;  // empty: the file loads, Level = 3
    };
    const Row rows[] = {
        {"a deep value", R"({"ints": {"Level": )" + deep + "}}",
         "lists and objects nest deeper than 64 levels"},
        {"a deep file cut short", std::string(100000, '{'), "lists and objects nest deeper than 64 levels"},
        {"a list at the limit", R"({"ints": {"Level": )" + atLimit + "}}",
         "ints.Level is a list of 1 element, not a whole number"},
        {"a long string", R"({"ints": {"Level": ")" + std::string(100000, 'x') + R"("}})",
         "ints.Level is a string of 100000 bytes, not a whole number"},
        {"brackets in a key", R"({"ints": {"\"x)" + std::string(100000, '[') + R"(": 5, "Level": 3}})", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        WriteFile(StorePath(), row.contents);
        eng::Log::ClearCaptured();
        EXPECT_EQ(GetParam().get("Level", 0), row.problem.empty() ? 3 : 0);
        if (row.problem.empty()) {
            EXPECT_TRUE(eng::Log::Captured().empty());
        } else {
            EXPECT_EQ(WarningsContaining(StorePath().string() + " is damaged (" + row.problem), 1);
            EXPECT_EQ(ReadFile(StorePath().string() + ".damaged-1"), row.contents);
        }
        for (const eng::LogEntry& entry : eng::Log::Captured())
            EXPECT_LT(entry.message.size(), 400u);
        GetParam().close();
        std::filesystem::remove_all(DataDir());
    }
}

// Tries a write as the store's callers see it: false when the store refused it.
bool Stored(const StoreCase& store, const std::string& key, int value) {
    const int errors = eng::Log::CountCaptured(eng::LogLevel::Error, "");
    try {
        store.set(key, value);
    } catch (const eng::PreferenceError&) {
        return false;
    }
    return eng::Log::CountCaptured(eng::LogLevel::Error, "") == errors;
}

// Two processes on one data folder, the first paused in a write: its temporary is complete and
// its rename not yet made when the second opens the store. The second once swept that temporary
// as left by a killed write, and the first one's write was lost.
TEST_P(StoreFileTest, ASecondProcessLeavesTheFirstOnesWriteAloneAndStoresNothing) {
    const StoreCase& store = GetParam();
    store.set("Level", 1);
    store.close();  // the first process must not share this one's hold on the folder
    test::RenameGate first([&store] {
        try {
            store.set("Level", 2);
        } catch (const eng::PreferenceError&) {
            return 1;
        }
        return eng::SaveStore::Save() ? 0 : 1;  // the save store reports a failed write here
    });
    if (!first.Started())
        GTEST_SKIP() << first.Problem();
    ASSERT_TRUE(first.NextRename());
    const auto temporaries = [this] {
        std::vector<std::string> names = FileNames(DataDir());
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& name) { return name.find(".tmp-") != std::string::npos; });
    };
    ASSERT_EQ(temporaries(), 1);

    EXPECT_EQ(store.get("Level", 0), 0);  // refused: from defaults
    EXPECT_EQ(ErrorsContaining("the data folder " + DataDir().string() + " is in use by another process"), 1);
    EXPECT_EQ(temporaries(), 1);
    EXPECT_FALSE(Stored(store, "Level", 3));

    do {
        first.Pass();
    } while (first.NextRename());  // a failed write is tried again
    EXPECT_EQ(first.Wait(), 0);
    store.close();
    EXPECT_EQ(store.get("Level", 0), 2);
    EXPECT_TRUE(Stored(store, "Level", 4));  // held alone now
}

// Not a folder the stores can keep files in: the store names it once, starts from defaults,
// stores nothing and leaves whatever is there as it was (it once logged an error a write).
TEST_P(StoreFileTest, ADataFolderThatIsNoFolderIsNamedOnceAndLeftAsItIs) {
    const StoreCase& store = GetParam();
    struct Row {
        const char* label;
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Row rows[] = {
        {"a file", "file", [](const std::filesystem::path& path) { WriteFile(path, "mine"); }, " is a file"},
        {"a FIFO", "fifo", [](const std::filesystem::path& path) { mkfifo(path.c_str(), 0600); },
         " is a FIFO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::filesystem::path folder = UserRoot() / row.name;
        row.make(folder);
        const std::filesystem::file_type type = std::filesystem::status(folder).type();
        eng::UserDirectories::SetDataDirectory(folder);
        eng::Log::ClearCaptured();
        EXPECT_EQ(store.get("Level", 7), 7);
        EXPECT_EQ(ErrorsContaining("the data folder " + folder.string() + row.reason), 1);
        EXPECT_EQ(eng::Log::Captured().size(), 1u);
        EXPECT_FALSE(Stored(store, "Level", 3));
        EXPECT_EQ(std::filesystem::status(folder).type(), type);
        store.close();
    }
}

// A store file that cannot be read is not damaged: it is left where it is and never written over.
TEST_P(StoreFileTest, AStoreFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    const StoreCase& store = GetParam();
    std::filesystem::create_directories(DataDir());
    // Reading it fails with an I/O error, for root as well.
    std::filesystem::create_symlink("/proc/self/mem", StorePath());
    EXPECT_EQ(store.get("Level", 7), 7);
    EXPECT_EQ(ErrorsContaining("cannot read " + StorePath().string() + ": Input/output error"), 1);
    EXPECT_FALSE(Stored(store, "Level", 3));
    EXPECT_EQ(FileNames(DataDir()), std::vector<std::string>{GetParam().fileName});
    EXPECT_TRUE(std::filesystem::is_symlink(StorePath()));
    EXPECT_EQ(WarningsContaining("damaged"), 0);
}

// Permission bits do not stop root, so this runs for other users only.
TEST_P(StoreFileTest, APermissionProblemIsCannotReadNotDamage) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads and enters whatever the permission bits say";
    const StoreCase& store = GetParam();
    WriteFile(StorePath(), R"({"ints": {"Level": 3}})");
    chmod(StorePath().c_str(), 0);
    EXPECT_EQ(store.get("Level", 7), 7);
    EXPECT_EQ(ErrorsContaining("cannot read " + StorePath().string() + ": Permission denied"), 1);
    EXPECT_FALSE(Stored(store, "Level", 4));
    store.close();
    chmod(StorePath().c_str(), 0600);
    EXPECT_EQ(FileNames(DataDir()), std::vector<std::string>{GetParam().fileName});
    EXPECT_EQ(store.get("Level", 7), 3);

    const std::filesystem::path locked = UserRoot() / "locked";
    std::filesystem::create_directories(locked);
    chmod(locked.c_str(), 0);
    eng::UserDirectories::SetDataDirectory(locked);
    EXPECT_EQ(store.get("Level", 7), 7);
    EXPECT_EQ(ErrorsContaining("cannot open the data folder " + locked.string() + ": Permission denied"), 1);
    store.close();
    chmod(locked.c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreFileTest, ::testing::Values(SAVE, PREFERENCES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
