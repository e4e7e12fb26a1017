// The balance report's aggregation over a small table of matches, and the matches it reads:
// a played match's summary carries its knock-outs and final leaderboard, and playing leaves the
// user's stores alone.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/LevelLoader.h"
#include "game/play/BalanceReport.h"
#include "game/play/MatchRunner.h"
#include "tests/support/HeadlessTest.h"

namespace {

game::MatchSummary Match(bool won, const char* reason, double seconds, int knockOuts, std::vector<int> board,
                         int playerRank, int peakBricks = 0) {
    game::MatchSummary match;
    match.timerSeconds = 60.0f;
    match.peakBricks = peakBricks;
    match.levelName = "Open Field";
    match.decided = reason != nullptr;
    match.won = won;
    match.reason = reason ? reason : "";
    match.seconds = seconds;
    match.knockOuts = knockOuts;
    match.playerCount = board.empty() ? 0 : board[static_cast<size_t>(playerRank - 1)];
    match.boardCounts = std::move(board);
    match.playerRank = playerRank;
    return match;
}

TEST(BalanceReportTest, RowsAverageEachLevelsMatchesInTheOrderLevelsCameIn) {
    game::BalanceReport report;
    report.Add(2, Match(true, "timer", 60.0, 1, {12, 6, 3, 0}, 1, 100));
    report.Add(1, Match(false, "knocked out", 10.0, 2, {5, 1, 0, 0}, 4, 30));
    report.Add(2, Match(false, "knocked out", 20.0, 3, {9, 0, 0, 0}, 3, 50));
    report.Add(2, Match(true, "last standing", 40.0, 3, {7, 0, 0, 0}, 1, 80));
    report.Add(2, Match(false, nullptr, 300.0, 0, {4, 4, 4, 4}, 2, 70));
    const std::vector<std::string> lines = report.Lines();
    ASSERT_EQ(lines.size(), 7u);  // the header, two rows, four lines of legend
    EXPECT_EQ(lines[0].rfind("level  name", 0), 0u);
    // Level 2: 2 of 4 won; ends 1/1/1/1; length 420 / 4 over 20-300; 3 of 4 past 30 s;
    // knock-outs 7 / 4; top (12+9+7+4)/4; player (12+0+7+4)/4; spread (12-3 + 9-0 + 7-0 + 4-4)/4;
    // rank 7/4 of 4; bricks 300 / 4, at most 100.
    EXPECT_EQ(lines[1],
              "    2  Open Field             4    50%  1/1/1/1     105.0 (20.0-300.0)     75%        1.8    "
              "8.0     5.8     6.2   1.8/4  75 (100)");
    EXPECT_EQ(lines[2],
              "    1  Open Field             1     0%  0/1/0/0     10.0 (10.0-10.0)        0%        2.0    "
              "5.0     0.0     4.7   4.0/4  30 (30)");
}

class MatchRunnerTest : public test::HeadlessTest {};

TEST_F(MatchRunnerTest, AMatchsSummaryTellsItsKnockOutsAndFinalBoardAndTheUsersStoresStayAlone) {
    std::ostringstream transcript;
    game::MatchSummary match;
    {
        game::MatchRunner runner(game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()));
        game::MatchRunner::Watchers watchers;
        watchers.transcript = &transcript;
        const std::vector<game::MatchSummary> played = runner.Play(1, 1, watchers);
        ASSERT_EQ(played.size(), 1u);
        match = played.front();
    }
    ASSERT_TRUE(match.decided) << match.Line();
    const std::string lines = transcript.str();
    int knockedOut = 0;
    for (size_t at = lines.find("knocked_out"); at != std::string::npos;
         at = lines.find("knocked_out", at + 1))
        ++knockedOut;
    EXPECT_EQ(match.knockOuts, knockedOut);
    EXPECT_GT(match.knockOuts, 0);
    ASSERT_EQ(match.boardCounts.size(), 4u);  // the player and three rivals
    ASSERT_GE(match.playerRank, 1);
    EXPECT_EQ(match.boardCounts[static_cast<size_t>(match.playerRank - 1)], match.playerCount);
    EXPECT_EQ(match.boardCounts.front(),
              *std::max_element(match.boardCounts.begin(), match.boardCounts.end()));
    // The stacks at the end were out of the pool together: n columns hold n(n+1)/2 bricks.
    int stacked = 0;
    for (const int count : match.boardCounts)
        stacked += count * (count + 1) / 2;
    EXPECT_GE(match.peakBricks, stacked);
    EXPECT_GT(match.peakBricks, 0);
    EXPECT_FALSE(std::filesystem::exists(DataDir())) << "the runner wrote to the user's data folder";
    EXPECT_EQ(eng::UserDirectories::DataDirectory(), DataDir());
}

}  // namespace
