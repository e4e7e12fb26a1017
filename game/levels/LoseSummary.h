#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Scene;
class Text;
}  // namespace eng

namespace game {

class BrickManager;
class LeaderBoardManager;
class LevelUi;
class WinLoseManager;

// The lose panel's word on the match, written as the match is lost: who won (at the timer's end:
// the top row) or, after the player's knock-out while the others play on, who leads; and the
// player's place: its row's place at the timer's end, or behind everyone still standing when
// knocked out.
class LoseSummary : public eng::Component {
public:
    // Adds the two lines to the lose panel's card of a level scene being built, after the outcome.
    static LoseSummary& AddTo(eng::Scene& scene, const LevelUi& ui, eng::Ref<BrickManager> player);

    // "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
    static std::string Ordinal(int place);

    eng::Ref<eng::Text> WinnerLabel() const { return _winner; }
    eng::Ref<eng::Text> PlaceLabel() const { return _place; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDecided(bool won);

    eng::Ref<WinLoseManager> _outcome;
    eng::Ref<LeaderBoardManager> _board;
    eng::Ref<BrickManager> _player;
    eng::Ref<eng::Text> _winner;
    eng::Ref<eng::Image> _winnerDot;
    eng::Ref<eng::Text> _place;
    std::optional<uint64_t> _decidedToken;
    std::optional<uint64_t> _killedToken;
    bool _knockedOut = false;
};

}  // namespace game
