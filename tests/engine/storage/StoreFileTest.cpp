// What both stores share through their file: temporaries of killed writes, special files at the
// store's path, files nested too deep to walk, and keys the file cannot hold.
#include "engine/storage/StoreFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

// One of the two stores, driven through the same few calls.
struct StoreCase {
    const char* name;
    const char* fileName;
    // The three functions wrap a store's static calls, so one test body can drive either store
    // without knowing its type.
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
    // The file has no "floats" section, and the read below still finds 3: a missing section is not
    // damage.
    WriteFile(StorePath(), R"({"ints": {"Level": 3}})");
    // Each temporary holds the torn start of a store, as a process killed in the middle of a write
    // would leave it.
    for (const std::string suffix : {".tmp-a1B2c3", ".tmp-Zz9yX8"})
        WriteFile(DataDir() / (file + suffix), "{\"ints\": {");
    // This temporary belongs to another file name, so the clean-up must leave it alone.
    WriteFile(DataDir() / "other.json.tmp-a1B2c3", "not the store's");
    // The first read opens the store, and the clean-up happens then.
    EXPECT_EQ(GetParam().get("Level", 0), 3);
    // FileNames sorts, and "other" comes before both "preferences" and "save", so one expected
    // order serves both stores.
    EXPECT_EQ(FileNames(DataDir()), (std::vector<std::string>{"other.json.tmp-a1B2c3", file}));
    EXPECT_EQ(InfosContaining("removed 2 temporary files"), 1);
}

TEST_P(StoreFileTest, AFifoAtTheStoresPathGivesDefaultsWithAWarningInsteadOfWaiting) {
    // A fresh test has no data folder yet, and mkfifo does not create missing parents.
    std::filesystem::create_directories(DataDir());
    // A plain open for reading waits until something opens a FIFO for writing. Nothing does here,
    // so a store that opened it that way would hang the test.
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
        {"a deep value", R"({"ints": {"Level": )" + deep + "}}", "lists and objects nest deeper than 64 levels"},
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

// The generator puts the store's name into the test's name, so a failure tells which store it
// concerns.
INSTANTIATE_TEST_SUITE_P(Stores, StoreFileTest, ::testing::Values(SAVE, PREFERENCES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
