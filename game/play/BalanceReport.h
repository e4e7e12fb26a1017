#pragma once

#include <string>
#include <vector>

#include "game/play/MatchSummary.h"

namespace game {

// How hard each level plays, measured over matches the autopilot played on the player's side,
// for designers: per level, how often the player wins, how the matches end and how long they
// last, how many characters are knocked out, how far apart the final leaderboard lies, and how
// many bricks the level has out of its pool at once.
class BalanceReport {
public:
    // `level` is the level file's number (1 = the first file).
    void Add(int level, const MatchSummary& match);
    // A header, a row a level in the order first added, and a legend of the columns.
    std::vector<std::string> Lines() const;

private:
    struct Level {
        int number = 0;
        std::string name;
        int matches = 0;
        int won = 0;
        int byTimer = 0;
        int knockedOut = 0;  // the player
        int lastStanding = 0;
        int unfinished = 0;
        double seconds = 0.0;  // sums, over the matches
        double minSeconds = 0.0;
        double maxSeconds = 0.0;
        int knockOuts = 0;
        double topCount = 0.0;
        double playerCount = 0.0;
        double spread = 0.0;
        double rank = 0.0;
        int rows = 0;      // the leaderboard's rows in the last match
        int pastHalf = 0;  // matches that lasted more than half their timer
        double peakBricks = 0.0;
        int maxPeakBricks = 0;
    };

    std::string Row(const Level& level) const;

    std::vector<Level> _levels;
};

}  // namespace game
