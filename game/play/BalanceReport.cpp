#include "game/play/BalanceReport.h"

#include <algorithm>
#include <cstdio>

namespace game {

void BalanceReport::Add(int level, const MatchSummary& match) {
    auto found = std::find_if(_levels.begin(), _levels.end(),
                              [level](const Level& row) { return row.number == level; });
    if (found == _levels.end()) {
        Level added;
        added.number = level;
        added.name = match.levelName;
        added.minSeconds = match.seconds;
        _levels.push_back(added);
        found = _levels.end() - 1;
    }
    Level& row = *found;
    ++row.matches;
    row.won += match.decided && match.won ? 1 : 0;
    row.unfinished += match.decided ? 0 : 1;
    row.byTimer += match.decided && match.reason == "timer" ? 1 : 0;
    row.knockedOut += match.decided && match.reason == "knocked out" ? 1 : 0;
    row.lastStanding += match.decided && match.reason == "last standing" ? 1 : 0;
    row.seconds += match.seconds;
    row.minSeconds = std::min(row.minSeconds, match.seconds);
    row.maxSeconds = std::max(row.maxSeconds, match.seconds);
    row.knockOuts += match.knockOuts;
    row.playerCount += match.playerCount;
    if (!match.boardCounts.empty()) {
        row.topCount += match.boardCounts.front();
        if (match.boardCounts.size() > 1) {
            double others = 0.0;
            for (size_t i = 1; i < match.boardCounts.size(); ++i)
                others += match.boardCounts[i];
            row.spread +=
                match.boardCounts.front() - others / static_cast<double>(match.boardCounts.size() - 1);
        }
        row.rows = static_cast<int>(match.boardCounts.size());
    }
    row.rank += match.playerRank;
    row.pastHalf += match.seconds > match.timerSeconds * 0.5 ? 1 : 0;
    row.peakBricks += match.peakBricks;
    row.maxPeakBricks = std::max(row.maxPeakBricks, match.peakBricks);
}

std::string BalanceReport::Row(const Level& level) const {
    const double n = level.matches;
    char ends[32];
    std::snprintf(ends, sizeof ends, "%d/%d/%d/%d", level.byTimer, level.knockedOut, level.lastStanding,
                  level.unfinished);
    char length[40];
    std::snprintf(length, sizeof length, "%.1f (%.1f-%.1f)", level.seconds / n, level.minSeconds,
                  level.maxSeconds);
    char rank[24];
    std::snprintf(rank, sizeof rank, "%.1f/%d", level.rank / n, level.rows);
    char bricks[24];
    std::snprintf(bricks, sizeof bricks, "%.0f (%d)", level.peakBricks / n, level.maxPeakBricks);
    char text[240];
    std::snprintf(text, sizeof text,
                  "%5d  %-16.16s %7d %5.0f%%  %-11s %-19s %5.0f%% %10.1f %6.1f %7.1f %7.1f %7s  %s",
                  level.number, level.name.c_str(), level.matches, 100.0 * level.won / n, ends, length,
                  100.0 * level.pastHalf / n, level.knockOuts / n, level.topCount / n, level.playerCount / n,
                  level.spread / n, rank, bricks);
    return text;
}

std::vector<std::string> BalanceReport::Lines() const {
    std::vector<std::string> lines{
        "level  name             matches   won  ends        length s            half+  knock-outs    top  "
        "player  "
        "spread    rank  bricks"};
    for (const Level& level : _levels)
        lines.push_back(Row(level));
    lines.emplace_back(
        "won: the share of matches the player won. ends: how many ended by the timer, by the "
        "player's knock-out, with one character left, or not at all.");
    lines.emplace_back(
        "length: seconds from the start tap to the outcome, mean (shortest-longest). half+: the "
        "share of matches that lasted more than half their timer. knock-outs: characters knocked "
        "out a match, the player included.");
    lines.emplace_back(
        "top, player: the final counts of the leaderboard's top row and of the player. spread: the "
        "top row's count minus the mean of the other rows'. rank: the player's mean final row of all rows.");
    lines.emplace_back(
        "bricks: the most bricks out of the brick pool at once (in stacks and on the platform), "
        "mean (highest).");
    return lines;
}

}  // namespace game
