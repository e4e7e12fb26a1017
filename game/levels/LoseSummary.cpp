#include "game/levels/LoseSummary.h"

#include <cctype>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/UiBuilder.h"
#include "game/levels/LevelUi.h"

namespace game {

namespace {

constexpr glm::vec4 INK{0.02f, 0.025f, 0.05f, 1.0f};
constexpr glm::vec4 SOFT_INK{0.3f, 0.32f, 0.38f, 1.0f};

std::string UpperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

LoseSummary& LoseSummary::AddTo(eng::Scene& scene, const LevelUi& ui, eng::Ref<BrickManager> player) {
    eng::Node& panel = ui.losePanel->GetNode();
    eng::Node* found = UiBuilder::FindBelow(panel, "Card");
    eng::Node& card = found ? *found : panel;
    // On an object of its own: the panel is hidden until the decision it listens for.
    LoseSummary& summary = scene.CreateObject("LoseSummary").AddComponent<LoseSummary>();
    // The winner's colour just before the name, which starts at a fixed place.
    summary._winner =
        UiBuilder::Label(scene, card, "Winner", {.size = {560, 110}, .position = {110, 60}}, "", 72, INK);
    summary._winner->SetAlignment(eng::Text::Alignment::MiddleLeft);
    summary._winnerDot = UiBuilder::Panel(scene, card, "WinnerColor",
                                          {.size = {56, 56}, .position = {-215, 60}}, INK, "Circle", false);
    summary._place =
        UiBuilder::Label(scene, card, "Place", {.size = {760, 90}, .position = {0, -40}}, "", 56, SOFT_INK);
    summary._outcome = ui.winLoseManager;
    summary._board = ui.leaderBoardManager;
    summary._player = std::move(player);
    return summary;
}

std::string LoseSummary::Ordinal(int place) {
    const int lastTwo = place % 100;
    const int last = place % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return std::to_string(place) + suffix;
}

void LoseSummary::OnEnable() {
    if (_outcome)
        _decidedToken = _outcome->onDecided.Add([this](bool won) { OnDecided(won); });
    if (_player)
        _killedToken = _player->onKilled.Add([this] { _knockedOut = true; });
}

void LoseSummary::OnDisable() {
    if (_outcome && _decidedToken)
        _outcome->onDecided.Remove(*_decidedToken);
    if (_player && _killedToken)
        _player->onKilled.Remove(*_killedToken);
    _decidedToken.reset();
    _killedToken.reset();
}

void LoseSummary::OnDecided(bool won) {
    if (won || !_board || !_player)
        return;
    const eng::Node& rows = _board->GetNode();
    const int everyone = rows.ChildCount();
    const std::vector<eng::Ref<LeaderBoardMember>>& standing = _board->Members();
    const auto stands = [&standing](const LeaderBoardMember* member) {
        for (const eng::Ref<LeaderBoardMember>& ranked : standing) {
            if (ranked.Get() == member)
                return true;
        }
        return false;
    };
    // Knocked out: behind everyone else still standing, and the leader is the top standing row.
    const bool knockedOut = _knockedOut;
    int place = 0;
    const LeaderBoardMember* leader = nullptr;
    int othersStanding = 0;
    for (int i = 0; i < everyone; ++i) {
        const eng::Ref<LeaderBoardMember> member = rows.GetChild(i).Owner().GetComponent<LeaderBoardMember>();
        if (!member || !member->BrickManager())
            continue;
        const bool isPlayer = member->BrickManager() == _player;
        if (isPlayer)
            place = i + 1;
        else if (!knockedOut || stands(member.Get())) {
            othersStanding += stands(member.Get());
            if (!leader)
                leader = member.Get();
        }
    }
    if (knockedOut)
        place = othersStanding + 1;
    if (leader) {
        const PlayerDataSo& identity = *leader->BrickManager()->PlayerDataSo();
        _winner->SetText(UpperCase(identity.playerName) + (knockedOut ? " LEADS" : " WINS"));
        _winnerDot->SetColor(identity.playerColor);
    }
    _place->SetText((knockedOut ? "knocked out: " : "you placed ") + Ordinal(place) + " of " +
                    std::to_string(everyone));
}

}  // namespace game
