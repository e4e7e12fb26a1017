#include "game/play/MatchSummary.h"

#include <cstdio>

namespace game {

std::string MatchSummary::Line() const {
    const std::string outcome =
        decided ? std::string(won ? "won" : "lost") + " (" + reason + ")" : std::string("unfinished");
    char seconds_text[32];
    std::snprintf(seconds_text, sizeof seconds_text, "%.2f s", seconds);
    return "level " + std::to_string(levelNumber) + " (" + levelName + "): " + outcome + ", top row " +
           topRow + ", player's count " + std::to_string(playerCount) + ", " + seconds_text;
}

}  // namespace game
