#include "engine/storage/PreferenceStore.h"

#include <climits>

#include <gtest/gtest.h>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

using eng::PreferenceStore;

class PreferenceStoreTest : public test::UserFilesTest {
protected:
    std::filesystem::path PreferenceFile() const { return DataDir() / "preferences.json"; }
    static void Restart() { PreferenceStore::Close(); }
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartApartFromTheSaveStore) {
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Diamond", 4), 4);
    PreferenceStore::SetInt("slideBar", 3);
    // The lowest int shows that the sign and the full range survive the text form of the file.
    PreferenceStore::SetInt("Diamond", INT_MIN);
    PreferenceStore::SetInt("gone", 1);
    PreferenceStore::DeleteKey("gone");
    eng::SaveStore::SetInt("Level", 5);

    Restart();
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 3);
    EXPECT_EQ(PreferenceStore::GetInt("Diamond"), INT_MIN);
    EXPECT_FALSE(PreferenceStore::HasKey("gone"));
    EXPECT_FALSE(PreferenceStore::HasKey("Level"));
    EXPECT_FALSE(eng::SaveStore::HasKey("slideBar"));
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideWithAWarningAndDefaultsApply) {
    // One unexpected member condemns the whole file: slideBar is a valid 2 here, yet the read
    // below gives the default 0.
    WriteFile(PreferenceFile(), R"({"ints": {"slideBar": 2}, "floats": {}})");
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 0);
    EXPECT_EQ(WarningsContaining("Preference store file " + PreferenceFile().string() +
                                 " is damaged (unexpected member \"floats\")"),
              1);
    EXPECT_EQ(ReadFile(DataDir() / "preferences.json.damaged-1"),
              R"({"ints": {"slideBar": 2}, "floats": {}})");
}

TEST_F(PreferenceStoreTest, AWriteThatCannotBePerformedThrowsAndChangesNothing) {
    PreferenceStore::SetInt("slideBar", 1);
    const std::string before = ReadFile(PreferenceFile());
    {
        // Four bytes are fewer than any text that names a key, so a write of the store must fail.
        const test::FileSizeLimit limit(4);
        try {
            PreferenceStore::SetInt("Diamond", 7);
            FAIL() << "the write should have failed";
        } catch (const eng::PreferenceError& error) {
            EXPECT_STREQ(error.Kind(), "PreferenceError");
            EXPECT_NE(std::string(error.what()).find("\"Diamond\""), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("File too large"), std::string::npos) << error.what();
        }
        // Deleting rewrites the file as well, so it meets the same limit although it would leave
        // less to store.
        EXPECT_THROW(PreferenceStore::DeleteKey("slideBar"), eng::PreferenceError);
    }
    EXPECT_FALSE(PreferenceStore::HasKey("Diamond"));
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 1);
    EXPECT_EQ(ReadFile(PreferenceFile()), before);
    // A failed write must not leave its temporary beside the store.
    EXPECT_EQ(FileNames(DataDir()), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferenceStoreTest, SeveralKeysGoToDiskInOneWriteOrNotAtAll) {
    PreferenceStore::SetInts({{"slideBar", 3}, {"slideBarPage", 0}});
    const std::string before = ReadFile(PreferenceFile());
    {
        // Not a byte more: the counter alone would fit, the counter and a longer page do not.
        const test::FileSizeLimit limit(before.size());
        try {
            PreferenceStore::SetInts({{"slideBar", 1}, {"slideBarPage", 10}});
            FAIL() << "the write should have failed";
        } catch (const eng::PreferenceError& error) {
            EXPECT_NE(std::string(error.what()).find("\"slideBar\", \"slideBarPage\""), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadFile(PreferenceFile()), before);
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 3);
    PreferenceStore::SetInts({{"slideBar", 1}, {"slideBarPage", 10}});
    Restart();
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("slideBarPage"), 10);
}

TEST_F(PreferenceStoreTest, AnUnwritableDirectoryRaisesAPreferenceErrorNamingIt) {
    WriteFile(UserRoot() / "plain-file", "not a directory");
    eng::UserDirectories::SetDataDirectory(UserRoot() / "plain-file" / "data");
    try {
        PreferenceStore::SetInt("slideBar", 1);
        FAIL() << "the write should have failed";
    } catch (const eng::PreferenceError& error) {
        EXPECT_NE(std::string(error.what()).find((UserRoot() / "plain-file" / "data").string()),
                  std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(PreferenceStore::HasKey("slideBar"));
}

TEST_F(PreferenceStoreTest, AKeyThatIsNotUtf8RaisesAPreferenceErrorAndTheStoreStaysWritable) {
    try {
        // The byte 0xc3 opens a two-byte UTF-8 sequence, and the key ends before the second byte.
        PreferenceStore::SetInt("slide\xc3", 1);
        FAIL() << "the key should have been refused";
    } catch (const eng::PreferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("is not valid UTF-8"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(PreferenceStore::HasKey("slide\xc3"));
    // A refused key that stayed in memory would spoil this write too, because the file holds the
    // store as a whole.
    PreferenceStore::SetInt("slideBar", 2);
    PreferenceStore::Close();
    EXPECT_EQ(PreferenceStore::GetInt("slideBar"), 2);
}

}  // namespace
