// What both stores share through their file: temporaries of killed writes, special files at the
// store's path, and keys the file cannot hold.
#include "engine/storage/StoreFile.h"

#include <sys/stat.h>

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

// The generator puts the store's name into the test's name, so a failure tells which store it
// concerns.
INSTANTIATE_TEST_SUITE_P(Stores, StoreFileTest, ::testing::Values(SAVE, PREFERENCES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
