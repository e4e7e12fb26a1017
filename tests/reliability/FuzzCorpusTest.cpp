#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AssetsDir.h"
#include "engine/core/Resources.h"
#include "fuzz/FuzzEntry.h"
#include "tests/support/HeadlessTest.h"

namespace {

// Every input the fuzzers keep (seeds and the inputs that once crashed, hung or tripped a
// sanitizer) goes through the reader's entry again, so a mended fault stays mended.
class FuzzCorpusTest : public test::HeadlessTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FuzzCorpusTest, EveryKeptInputIsReadOrRefusedCleanly) {
    const std::filesystem::path folder =
        std::filesystem::path(STAIRCLASH_ASSETS_DIR).parent_path() / "tests" / "corpus" / GetParam();
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << folder;
    for (const std::filesystem::path& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NO_THROW(fuzz::FuzzEntry::Feed(GetParam(), bytes, UserRoot() / "resources")) << input;
        eng::Log::ClearCaptured();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest, ::testing::Values("level", "save", "preferences", "asset"));

}  // namespace
