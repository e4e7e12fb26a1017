// The brick pool a level needs: bricks laid over its timer, less those collected, plus the
// characters' staircases of n columns (n(n+1)/2 bricks), n bounded by the colour's supply, the
// timer and the stack's size, the r-th tallest at 1/r; and the loader's warning for a pool
// below it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/BrickDemand.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"

namespace {

using game::LevelFile;

// Red's player and Blue's rival, with Green's bricks in play but no character of its own.
LevelFile Level(float matchSeconds, std::vector<LevelFile::Creator> creators) {
    LevelFile level;
    level.matchSeconds = matchSeconds;
    level.maxBricksInPlay = 16384;  // out of reach but in the "ceiling" case
    level.identities = {{.name = "Red"}, {.name = "Blue"}, {.name = "Green"}};
    level.player.identity = 0;
    level.rivals.resize(1);
    level.rivals[0].identity = 1;
    level.creators = std::move(creators);
    return level;
}

LevelFile::Creator Creator(LevelFile::CreatorKind kind, float periodSeconds, glm::vec2 pileSize,
                           bool repeating = true) {
    LevelFile::Creator creator;
    creator.kind = kind;
    creator.periodSeconds = periodSeconds;
    creator.pileSize = pileSize;
    creator.repeating = repeating;
    return creator;
}

// Red's and Blue's bricks in turn.
LevelFile::Creator Random(float periodSeconds, glm::vec2 pileSize = {1.0f, 1.0f}) {
    LevelFile::Creator creator = Creator(LevelFile::CreatorKind::Random, periodSeconds, pileSize);
    creator.identities = {0, 1};
    return creator;
}

struct DemandCase {
    const char* what;
    LevelFile level;
    int demand;
};

class BrickDemandTest : public ::testing::TestWithParam<DemandCase> {};

TEST_P(BrickDemandTest, CountsTheBricksLaidAndEveryCharactersStaircase) {
    EXPECT_EQ(game::BrickDemand::Estimate(GetParam().level), GetParam().demand);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BrickDemandTest,
    ::testing::Values(
        // 60 laid, 30 of each colour: 10 columns (a third) for the tallest, 55 bricks of which
        // 10 were collected; the second holds half its reach, 5 columns.
        DemandCase{"supply", Level(60.0f, {Random(1.0f)}), 60 + (55 - 10) + (15 - 5)},
        // 100 piles of at most 2: 200 laid; 10 s allow 5 columns each.
        DemandCase{"timer", Level(10.0f, {Random(0.1f, {1.0f, 2.0f})}), 200 + (15 - 5) + (3 - 2)},
        // 6000 laid; a stack holds 63 columns at most.
        DemandCase{"stack", Level(600.0f, {Random(0.1f)}), 6000 + (2016 - 63) + (496 - 31)},
        // The level's ceiling on bricks in play holds whatever the creators would lay.
        DemandCase{"ceiling",
                   [] {
                       LevelFile level = Level(600.0f, {Random(0.1f)});
                       level.maxBricksInPlay = 5000;
                       return level;
                   }(),
                   5000},
        // An area creator's 30 piles of 3 share out among the three colours, Green's included;
        // a one-shot creator lays one pile of 2.
        DemandCase{"shared",
                   Level(60.0f, {Creator(LevelFile::CreatorKind::Area, 2.0f, {1.0f, 3.0f}),
                                 Creator(LevelFile::CreatorKind::Fixed, 1.0f, {2.0f, 2.0f}, false)}),
                   92 + (55 - 10) + (15 - 5)}),
    [](const auto& param) { return std::string(param.param.what); });

class BrickPoolWarningTest : public test::HeadlessTest {};

TEST_F(BrickPoolWarningTest, APoolBelowTheDemandIsWarnedOfByFileAndEveryShippedPoolCoversIt) {
    const std::string small = R"({"name": "Small", "matchSeconds": 60, "brickPoolSize": 114,
        "platform": {"width": 20, "length": 30},
        "identities": [{"name": "Red", "color": [1, 0, 0], "layer": 8}, {"name": "Blue", "color": [0, 0, 1], "layer": 9}],
        "player": {"identity": "Red", "position": [0, -8]},
        "rivals": [{"identity": "Blue", "position": [0, 8]}],
        "brickCreators": [{"kind": "random", "periodSeconds": 1, "identities": ["Red", "Blue"]}]})";
    game::LevelLoader::Parse("small.json", small);
    EXPECT_EQ(WarningsContaining("small.json: brickPoolSize 114 is below the 115 bricks"), 1)
        << testing::PrintToString(CapturedLines());

    for (const LevelFile& level : game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()))
        EXPECT_GE(level.arena.brickPoolSize, game::BrickDemand::Estimate(level)) << level.file;
    EXPECT_EQ(WarningsContaining("brickPoolSize"), 1);
}

}  // namespace
