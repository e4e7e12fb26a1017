#include "engine/storage/SaveStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/storage/UserFilesTest.h"

namespace {

using eng::SaveStore;

class SaveStoreTest : public test::UserFilesTest {
protected:
    std::filesystem::path SaveFile() const { return DataDir() / "save.json"; }
    // What a new run of the program would find.
    static void Restart() { SaveStore::Close(); }
};

// Compares the bytes because == takes -0.0f and 0.0f as equal and would not notice a lost sign.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(SaveStoreTest, AFreshStoreGivesTheReadersDefaultsAndWritesNothing) {
    EXPECT_EQ(SaveStore::GetInt("Level", 2), 2);
    EXPECT_EQ(SaveStore::GetInt("upgradeCount"), 0);
    EXPECT_EQ(SaveStore::GetFloat("totalCoinCount", 12.5f), 12.5f);
    EXPECT_EQ(SaveStore::GetFloat("totalCoinCount"), 0.0f);
    EXPECT_FALSE(SaveStore::HasKey("Level"));
    // With nothing to write, Save reports success and does not even create the data folder.
    EXPECT_TRUE(SaveStore::Save());
    EXPECT_FALSE(std::filesystem::exists(DataDir()));
}

TEST_F(SaveStoreTest, ValuesSurviveARestart) {
    struct IntCase {
        std::string key;
        int value;
    };
    // Besides the limits of int, the rows try keys that JSON has to escape, a key outside ASCII
    // and an empty one.
    const std::vector<IntCase> ints = {{"Level", 4},
                                       {"FakeLevel", 0},
                                       {"negative", -7},
                                       {"max", INT_MAX},
                                       {"min", INT_MIN},
                                       {"", 1},
                                       {"quote \" and \\ slash", 2},
                                       {"ünïcode", 3}};
    struct FloatCase {
        std::string key;
        float value;
    };
    // JSON has no number for infinity or NaN, so these rows fail if the store writes floats as
    // plain JSON numbers alone. FLT_TRUE_MIN is the smallest positive float and turns into zero if
    // precision is lost.
    const std::vector<FloatCase> floats = {
        {"totalCoinCount", 7.5f}, {"tenth", 0.1f},        {"negativeZero", -0.0f},      {"largest", FLT_MAX},
        {"tiny", FLT_TRUE_MIN},   {"infinity", INFINITY}, {"minusInfinity", -INFINITY}, {"nan", NAN}};
    for (const IntCase& row : ints)
        SaveStore::SetInt(row.key, row.value);
    for (const FloatCase& row : floats)
        SaveStore::SetFloat(row.key, row.value);

    Restart();
    // The default 99 matches no row, so a lost key cannot pass for a stored 0.
    for (const IntCase& row : ints)
        EXPECT_EQ(SaveStore::GetInt(row.key, 99), row.value) << row.key;
    for (const FloatCase& row : floats) {
        EXPECT_TRUE(SameBits(SaveStore::GetFloat(row.key, 99.0f), row.value) || std::isnan(row.value))
            << row.key;
    }
    // The NaN row passes the loop whatever was read, so it is checked here; the default 0 would
    // fail.
    EXPECT_TRUE(std::isnan(SaveStore::GetFloat("nan")));
    EXPECT_EQ(WarningsContaining("Save store"), 0);
}

TEST_F(SaveStoreTest, EveryChangeIsOnDiskBeforeTheCallReturns) {
    SaveStore::SetInt("Level", 3);
    SaveStore::SetFloat("totalCoinCount", 2.5f);
    // Comparing parsed JSON keeps spacing and the order of members out of the test.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(SaveFile())),
              nlohmann::json::parse(R"({"ints": {"Level": 3}, "floats": {"totalCoinCount": 2.5}})"));
    // Removing the last int leaves an empty "ints" section in the file, not a missing one.
    SaveStore::DeleteKey("Level");
    EXPECT_EQ(nlohmann::json::parse(ReadFile(SaveFile())),
              nlohmann::json::parse(R"({"ints": {}, "floats": {"totalCoinCount": 2.5}})"));
}

TEST_F(SaveStoreTest, AKeyHoldsOneTypeAndReadsAsTheOtherGiveTheDefault) {
    SaveStore::SetInt("key", 5);
    // The float has to push out the int. If both stayed, the file would hold the key in both
    // sections, which the BothTypes row below treats as damage after a restart.
    SaveStore::SetFloat("key", 1.5f);
    Restart();
    EXPECT_EQ(SaveStore::GetInt("key", -1), -1);
    EXPECT_EQ(SaveStore::GetFloat("key"), 1.5f);
    SaveStore::DeleteKey("key");
    Restart();
    EXPECT_FALSE(SaveStore::HasKey("key"));
}

TEST_F(SaveStoreTest, ANewDataDirectoryIsAnEmptyStoreAndTheOldOneKeepsItsValues) {
    SaveStore::SetInt("Level", 3);
    eng::Engine::Reset();
    eng::UserDirectories::SetDataDirectory(UserRoot() / "other");
    EXPECT_FALSE(SaveStore::HasKey("Level"));
    SaveStore::SetInt("Level", 5);
    // Neither Close nor Reset comes between this switch and the read, so the store has to notice
    // by itself that its folder has changed.
    eng::UserDirectories::SetDataDirectory(DataDir());
    EXPECT_EQ(SaveStore::GetInt("Level"), 3);
}

// A row of the damage table: `contents` becomes the file, and `problem` must turn up in the one
// warning it causes. The label becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DamageCase {
    const char* label;
    std::string contents;
    std::string problem;  // a fragment of the warning
};

class SaveStoreDamageTest : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveStoreDamageTest, ADamagedFileIsSetAsideWithAWarningAndDefaultsApply) {
    const DamageCase& row = GetParam();
    WriteFile(SaveFile(), row.contents);

    // The first read opens the store and finds the damage; the HasKey after it must not warn a
    // second time.
    EXPECT_EQ(SaveStore::GetInt("Level", 2), 2);
    EXPECT_FALSE(SaveStore::HasKey("Level"));

    const std::filesystem::path aside = DataDir() / "save.json.damaged-1";
    // An assertion that ends the test, because the lines below index the first entry and would
    // read past the end of an empty log.
    ASSERT_EQ(eng::Log::Captured().size(), 1u);
    const std::string& warning = eng::Log::Captured()[0].message;
    EXPECT_EQ(eng::Log::Captured()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(warning.find(SaveFile().string() + " is damaged"), std::string::npos) << warning;
    EXPECT_NE(warning.find(row.problem), std::string::npos) << warning;
    EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;
    EXPECT_EQ(ReadFile(aside), row.contents);
    // The damaged file is moved, not copied, so the store's own path is free for the next write.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));

    SaveStore::SetInt("Level", 3);
    Restart();
    EXPECT_EQ(SaveStore::GetInt("Level"), 3);
    EXPECT_EQ(ReadFile(aside), row.contents);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveStoreDamageTest,
    ::testing::Values(
        DamageCase{"NotJson", "Level=3", "parse error"}, DamageCase{"Empty", "", "parse error"},
        DamageCase{"CutShort", R"({"ints": {"Level": 3)", "parse error"},
        DamageCase{"NotAnObject", "[1, 2]", "not a JSON object"},
        DamageCase{"SectionNotAnObject", R"({"ints": 3})", "\"ints\" is not an object"},
        DamageCase{"UnknownMember", R"({"ints": {}, "coins": {}})", "unexpected member \"coins\""},
        DamageCase{"TextForAnInt", R"({"ints": {"Level": "three"}})",
                   "ints.Level is \"three\", not a whole number"},
        DamageCase{"FractionForAnInt", R"({"ints": {"Level": 2.5}})",
                   "ints.Level is 2.5, not a whole number"},
        DamageCase{"IntTooLarge", R"({"ints": {"Level": 3000000000}})",
                   "ints.Level is 3000000000, not a whole number from -2147483648 to 2147483647"},
        DamageCase{"TextForAFloat", R"({"floats": {"totalCoinCount": "many"}})",
                   "floats.totalCoinCount is \"many\", not a number that fits a float"},
        DamageCase{"FloatTooLarge", R"({"floats": {"totalCoinCount": 1e300}})",
                   "floats.totalCoinCount is 1e+300, not a number that fits a float"},
        DamageCase{"BothTypes", R"({"ints": {"k": 1}, "floats": {"k": 1.5}})",
                   "\"k\" is both an int and a float"}),
    [](const ::testing::TestParamInfo<DamageCase>& test) { return test.param.label; });

TEST_F(SaveStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    WriteFile(SaveFile(), "first damage");
    EXPECT_FALSE(SaveStore::HasKey("Level"));
    // Without a restart the store would go on with its empty values in memory and might not look
    // at the second file.
    Restart();
    WriteFile(SaveFile(), "second damage");
    EXPECT_FALSE(SaveStore::HasKey("Level"));
    EXPECT_EQ(ReadFile(DataDir() / "save.json.damaged-1"), "first damage");
    // The number goes up past names already taken: the first damage holds -1, so the second gets
    // -2.
    EXPECT_EQ(ReadFile(DataDir() / "save.json.damaged-2"), "second damage");
}

TEST_F(SaveStoreTest, AFailedWriteIsReportedKeepsTheOldFileAndIsRetried) {
    SaveStore::SetInt("Level", 3);
    const std::string before = ReadFile(SaveFile());
    {
        // The limit is the present size of the file. Adding FakeLevel makes the text longer, so
        // the rewrite cannot fit.
        const test::FileSizeLimit limit(before.size());
        SaveStore::SetInt("FakeLevel", 12);
        EXPECT_EQ(ErrorsContaining("Save store: could not write"), 1);
        EXPECT_EQ(ErrorsContaining("File too large"), 1);
        EXPECT_EQ(ReadFile(SaveFile()), before);
        EXPECT_EQ(FileNames(DataDir()), std::vector<std::string>{"save.json"});
        // The game goes on with the value it set.
        EXPECT_EQ(SaveStore::GetInt("FakeLevel"), 12);
        // Save tries the pending change again under the same limit, returns false and logs a
        // second error.
        EXPECT_FALSE(SaveStore::Save());
        EXPECT_EQ(ErrorsContaining("Save store: could not write"), 2);
    }
    // The limit is gone with its scope, so the value that was kept in memory now reaches the file.
    EXPECT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("Level"), 3);
    EXPECT_EQ(SaveStore::GetInt("FakeLevel"), 12);
}

TEST_F(SaveStoreTest, StoringTheValueAlreadyThereDoesNotTouchTheDisk) {
    SaveStore::SetInt("Level", 3);
    SaveStore::SetFloat("totalCoinCount", NAN);
    // With a limit of zero, writing a single byte fails, so a needless write would show up as a
    // logged error.
    const test::FileSizeLimit limit(0);
    SaveStore::SetInt("Level", 3);
    // NaN is unequal to itself: a plain != test for a change would see one here and write again.
    SaveStore::SetFloat("totalCoinCount", NAN);
    EXPECT_EQ(ErrorsContaining("Save store"), 0);
}

TEST_F(SaveStoreTest, AKeyThatIsNotUtf8IsRefusedAndTheStoreStaysWritable) {
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8.
    const std::string broken = "Level\xff\xfe";
    SaveStore::SetInt(broken, 1);
    SaveStore::SetFloat(broken, 1.0f);
    SaveStore::SetInts({{"Level", 5}, {broken, 1}});
    EXPECT_EQ(ErrorsContaining("Save store: the key \"Level"), 3);
    EXPECT_EQ(ErrorsContaining("is not valid UTF-8; nothing is stored under it"), 3);
    EXPECT_FALSE(SaveStore::HasKey(broken));
    EXPECT_FALSE(SaveStore::HasKey("Level"));  // one refused key refuses the whole change

    // This write would fail if a refused key had stayed among the values, since the file is
    // written as a whole.
    SaveStore::SetInt("Level", 3);
    EXPECT_EQ(ErrorsContaining("could not write"), 0);
    Restart();
    EXPECT_EQ(SaveStore::GetInt("Level"), 3);
}

TEST_F(SaveStoreTest, SeveralKeysGoToDiskInOneWrite) {
    SaveStore::SetInts({{"Level", 2}, {"FakeLevel", 9}});
    EXPECT_EQ(nlohmann::json::parse(ReadFile(SaveFile())),
              nlohmann::json::parse(R"({"ints": {"Level": 2, "FakeLevel": 9}, "floats": {}})"));
    // A file that may not grow by a byte: two single writes would leave the first change on disk
    // and fail the second; the change of both fails as a whole.
    const std::string before = ReadFile(SaveFile());
    {
        const test::FileSizeLimit limit(before.size());
        SaveStore::SetInts({{"Level", 3}, {"FakeLevel", 10}});
    }
    EXPECT_EQ(ReadFile(SaveFile()), before);
    EXPECT_EQ(ErrorsContaining("Save store: could not write"), 1);
    EXPECT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("Level"), 3);
    EXPECT_EQ(SaveStore::GetInt("FakeLevel"), 10);

    // Ints and floats together, as a purchase stores the level bought and the coins left.
    {
        const test::FileSizeLimit limit(ReadFile(SaveFile()).size());
        SaveStore::SetIntsAndFloats({{"Level", 4}}, {{"totalCoinCount", 12.5f}});
    }
    EXPECT_EQ(ErrorsContaining("Save store: could not write"), 2);
    EXPECT_EQ(SaveStore::GetFloat("totalCoinCount"), 12.5f);  // in memory, written again by Save
    EXPECT_TRUE(SaveStore::Save());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("Level"), 4);
    EXPECT_EQ(SaveStore::GetFloat("totalCoinCount"), 12.5f);
}

}  // namespace
