#pragma once

#include <string>
#include <vector>

namespace game {

// One match of a run as its summary line tells it.
struct MatchSummary {
    int levelNumber = 0;    // the displayed level number
    std::string levelName;  // the level file's name
    bool decided = false;   // false for a match the run ended before its outcome
    bool won = false;
    std::string reason;            // "timer", "knocked out" or "last standing"; empty while undecided
    std::string topRow;            // the leaderboard's top row when the match ended
    int playerCount = 0;           // the player's columns when the match ended
    double seconds = 0.0;          // from the start tap to the outcome (or the run's end), unscaled
    int knockOuts = 0;             // characters knocked out, the player included
    std::vector<int> boardCounts;  // the leaderboard's counts when the match ended, top row first
    int playerRank = 0;            // the player's row on that leaderboard, 1 = top; 0 without a board
    float timerSeconds = 0.0f;     // the level's match timer
    int peakBricks = 0;            // the most bricks out of the brick pool at once, from the start tap on

    // "level 1 (First steps): won by the timer, top row You, player's count 23, 60.02 s"
    std::string Line() const;
};

}  // namespace game
