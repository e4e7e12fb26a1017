/*
 * Loads JSON assets from a temporary folder and checks that a name maps to one shared object and
 * that failures are not remembered. The fixture gives each test an empty folder and makes it the
 * resource root; Write then puts files there for Load to find.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/HeadlessTest.h"

namespace {

class Tuning : public eng::Asset {
public:
    float height = 0;
    // at() throws when the field is missing, and the load then fails with a warning naming it.
    void LoadFromJson(const nlohmann::json& data) override { height = data.at("height").get<float>(); }
};

class ResourcesTest : public test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The test name in the path keeps tests that run at the same time out of each other's
        // files.
        _dir = std::filesystem::temp_directory_path() /
               ("stairclash-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        eng::Resources::SetRoot(_dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(_dir);
        HeadlessTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before Load reads it.
        std::ofstream(_dir / (name + ".json")) << text;
    }

    std::filesystem::path _dir;
};

TEST_F(ResourcesTest, SameNameGivesTheSameObject) {
    Write("Tuning", R"({"height": 0.25})");
    const eng::Ref<Tuning> first = eng::Resources::Load<Tuning>("Tuning");
    const eng::Ref<Tuning> second = eng::Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(first);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_FLOAT_EQ(first->height, 0.25f);
    EXPECT_EQ(first->Name(), "Tuning");
}

TEST_F(ResourcesTest, FailedLoadIsAbsentAndRetried) {
    EXPECT_FALSE(eng::Resources::Load<Tuning>("Tuning"));
    EXPECT_FALSE(eng::Resources::Load<Tuning>("Tuning"));
    EXPECT_EQ(WarningsContaining("no asset named \"Tuning\""), 1);  // once per missing name
    Write("Tuning", R"({"depth": 1})");
    // The file now exists, so this failure comes from its content. It also shows that the earlier
    // miss was not cached.
    EXPECT_FALSE(eng::Resources::Load<Tuning>("Tuning"));
    EXPECT_EQ(WarningsContaining("height"), 1);  // the message names the missing field
    Write("Tuning", R"({"height": 2})");
    EXPECT_TRUE(eng::Resources::Load<Tuning>("Tuning"));
    EXPECT_FALSE(eng::Resources::Load<Tuning>("../Tuning"));
}

}  // namespace
