#include "game/actors/PlayerDataSo.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

struct IdentityCase {
    const char* label;
    const char* json;
    const char* problem;  // empty: it loads
};

class PlayerDataSoTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(PlayerDataSoTest, LoadedValuesAreCheckedBeforeTheyAreConverted) {
    game::PlayerDataSo identity;
    const nlohmann::json data = nlohmann::json::parse(GetParam().json);
    const std::string problem = GetParam().problem;
    if (problem.empty()) {
        identity.LoadFromJson(data);
        EXPECT_EQ(identity.layerOfPlayer, 31);
        EXPECT_EQ(identity.playerColor, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
        return;
    }
    try {
        identity.LoadFromJson(data);
        FAIL() << "the identity should have been refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(problem));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Identities, PlayerDataSoTest,
    ::testing::Values(
        IdentityCase{"Good",
                     R"({"playerName": "Red", "playerColor": [0.5, 0.25, 1, 1], "layerOfPlayer": 31})", ""},
        IdentityCase{"LayerAbove31",
                     R"({"playerName": "Red", "playerColor": [1, 1, 1, 1], "layerOfPlayer": 32})",
                     "layerOfPlayer is 32, not a whole number from 0 to 31"},
        IdentityCase{"NegativeLayer",
                     R"({"playerName": "Red", "playerColor": [1, 1, 1, 1], "layerOfPlayer": -1})",
                     "layerOfPlayer is -1"},
        IdentityCase{"LayerBeyondInt",
                     R"({"playerName": "Red", "playerColor": [1, 1, 1, 1], "layerOfPlayer": 1e12})",
                     "layerOfPlayer is 1000000000000.0"},
        IdentityCase{"FractionalLayer",
                     R"({"playerName": "Red", "playerColor": [1, 1, 1, 1], "layerOfPlayer": 8.5})",
                     "layerOfPlayer is 8.5"},
        IdentityCase{"ColourBeyondFloat",
                     R"({"playerName": "Red", "playerColor": [1, 1e39, 1, 1], "layerOfPlayer": 8})",
                     "playerColor[1] is 1e+39, not a number that fits a float"}),
    [](const auto& row) { return std::string(row.param.label); });

}  // namespace
