#include "game/play/MatchRecorder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/WinLoseManager.h"
#include "game/characters/AiLogic.h"
#include "game/characters/AiManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/play/Transcript.h"

namespace game {

void MatchRecorder::Record(Transcript& transcript, const LevelScene& level, std::string levelName,
                           float matchSeconds) {
    _transcript = &transcript;
    _matchSeconds = matchSeconds;
    _level = level;
    _summary.levelName = std::move(levelName);
    _summary.timerSeconds = matchSeconds;
}

void MatchRecorder::OnEnable() {
    _stacks.clear();
    std::vector<ArenaKit::Character> characters{_level.player};
    characters.insert(characters.end(), _level.rivals.begin(), _level.rivals.end());
    for (const ArenaKit::Character& character : characters) {
        BrickManager& stack = *character.brickManager;
        Stack watched{character.brickManager, stack.PlayerDataSo()->playerName, {}};
        const std::string name = watched.name;
        watched.tokens.push_back(stack.onBrickCollected.Add([this, &stack, name] {
            _transcript->Write("collected", {{"who", name}, {"count", stack.CurrentBrickCount()}});
        }));
        watched.tokens.push_back(stack.onBrickCountChanged.Add([this, name](int count) {
            _transcript->Write("count", {{"who", name}, {"count", count}});
        }));
        watched.tokens.push_back(
            stack.onHitColumn.Add([this, &stack, name](const eng::Ref<BrickManager>& owner, int k) {
                _transcript->Write("hit", {{"who", name},
                                           {"count", stack.CurrentBrickCount()},
                                           {"column_of", NameOf(owner.Get())},
                                           {"k", k}});
            }));
        const bool isPlayer = stack.IsPlayer();
        watched.tokens.push_back(stack.onKilled.Add([this, name, isPlayer] {
            _playerKnockedOut = _playerKnockedOut || isPlayer;
            ++_summary.knockOuts;
            _transcript->Write("knocked_out", {{"who", name}});
            EndChase(name, "knocked out");
        }));
        _stacks.push_back(std::move(watched));
    }
    _chasers.clear();
    // Listeners hold a chaser's address: the list is filled whole before any is added.
    for (const ArenaKit::Character& rival : _level.rivals) {
        if (rival.aiManager && rival.aiLogic)
            _chasers.push_back(
                {rival.aiManager, rival.aiLogic, rival.brickManager->PlayerDataSo()->playerName, {}});
    }
    for (Chaser& chaser : _chasers) {
        chaser.tokens.push_back(chaser.pilot->onChaseStarted.Add(
            [this, &chaser](const eng::Ref<eng::SceneObject>& target) { OnChaseStarted(chaser, target); }));
        chaser.tokens.push_back(
            chaser.pilot->onChaseLeftForBrick.Add([this, &chaser] { EndChase(chaser, "brick found"); }));
        chaser.tokens.push_back(
            chaser.logic->onChaseGivenUp.Add([this, &chaser] { EndChase(chaser, "roll failed"); }));
    }
    const std::pair<eng::Ref<eng::Button>, const char*> buttons[] = {
        {_level.ui.startPanel, "start"},
        {_level.ui.nextButton, "next"},
        {_level.ui.retryButton, "retry"},
        {_level.ui.settings.pauseButton, "pause"},
        {_level.ui.settings.resumeButton, "resume"}};
    _buttons.clear();
    for (const auto& [button, name] : buttons) {
        if (!button)
            continue;
        const std::string label = name;
        _buttons.emplace_back(button, button->onClick.Add([this, label] {
            _transcript->Write("button", {{"name", label}});
        }));
    }
    _timerToken = _level.matchTimer->onTimerEnded.Add([this] {
        _timerEnded = true;
        _transcript->Write("timer_ended");
    });
    if (_level.ui.winLoseManager)
        _decidedToken = _level.ui.winLoseManager->onDecided.Add([this](bool won) { OnDecided(won); });
}

void MatchRecorder::OnDisable() {
    EndRun();
    for (Stack& watched : _stacks) {
        if (!watched.stack)
            continue;
        BrickManager& stack = *watched.stack;
        stack.onBrickCollected.Remove(watched.tokens[0]);
        stack.onBrickCountChanged.Remove(watched.tokens[1]);
        stack.onHitColumn.Remove(watched.tokens[2]);
        stack.onKilled.Remove(watched.tokens[3]);
    }
    _stacks.clear();
    for (Chaser& chaser : _chasers) {
        if (chaser.pilot) {
            chaser.pilot->onChaseStarted.Remove(chaser.tokens[0]);
            chaser.pilot->onChaseLeftForBrick.Remove(chaser.tokens[1]);
        }
        if (chaser.logic)
            chaser.logic->onChaseGivenUp.Remove(chaser.tokens[2]);
    }
    _chasers.clear();
    for (const auto& [button, token] : _buttons) {
        if (button)
            button->onClick.Remove(token);
    }
    _buttons.clear();
    if (_timerToken && _level.matchTimer)
        _level.matchTimer->onTimerEnded.Remove(*_timerToken);
    if (_decidedToken && _level.ui.winLoseManager)
        _level.ui.winLoseManager->onDecided.Remove(*_decidedToken);
    _timerToken.reset();
    _decidedToken.reset();
}

void MatchRecorder::OnUpdate() {
    if (_started && !_summary.decided && _brickPool)
        _summary.peakBricks = std::max(_summary.peakBricks, _brickPool->pool.TakenCount());
    if (_started || !_level.gameManager || !_level.gameManager->isGameStarted)
        return;
    _brickPool = PoolManager::Instance().brickPool;
    _started = true;
    _startSeconds = eng::Time::UnscaledSecondsPrecise();
    _summary.levelNumber = _level.levelManager ? _level.levelManager->FakeLevelNum() : 0;
    _transcript->Write("match_started", {{"level", _summary.levelNumber},
                                         {"name", _summary.levelName},
                                         {"seconds", _matchSeconds},
                                         {"player", _stacks.front().name},
                                         {"rivals", _stacks.size() - 1}});
}

// The reference points into _stacks or at the static string, so copy the name if it must outlast a
// clear of _stacks.
const std::string& MatchRecorder::NameOf(const BrickManager* stack) const {
    static const std::string nobody = "nobody";
    for (const Stack& watched : _stacks) {
        if (watched.stack.Get() == stack)
            return watched.name;
    }
    return nobody;
}

const std::string& MatchRecorder::NameOf(const eng::SceneObject* character) const {
    static const std::string nobody = "nobody";
    if (_level.player.root.Get() == character)
        return _stacks.front().name;
    for (size_t i = 0; i < _level.rivals.size(); ++i) {
        if (_level.rivals[i].root.Get() == character)
            return _stacks.at(i + 1).name;
    }
    return nobody;
}

void MatchRecorder::OnChaseStarted(Chaser& chaser, const eng::Ref<eng::SceneObject>& target) {
    if (_summary.decided)
        return;
    chaser.chasing = true;
    _transcript->Write("chase", {{"who", chaser.name}, {"target", NameOf(target.Get())}});
}

void MatchRecorder::EndChase(Chaser& chaser, const char* why) {
    if (!chaser.chasing || _summary.decided)
        return;
    chaser.chasing = false;
    _transcript->Write("chase_end", {{"who", chaser.name}, {"why", why}});
}

void MatchRecorder::EndChase(const std::string& name, const char* why) {
    for (Chaser& chaser : _chasers) {
        if (chaser.name == name)
            EndChase(chaser, why);
    }
}

std::string MatchRecorder::TopRow() const {
    if (!_level.ui.leaderBoard || _level.ui.leaderBoard->GetNode().ChildCount() == 0)
        return "nobody";
    const eng::Ref<LeaderBoardMember> top =
        _level.ui.leaderBoard->GetNode().GetChild(0).Owner().GetComponent<LeaderBoardMember>();
    return top ? NameOf(top->BrickManager().Get()) : "nobody";
}

void MatchRecorder::ReadBoard() {
    _summary.topRow = TopRow();
    _summary.playerCount = _level.player.brickManager ? _level.player.brickManager->CurrentBrickCount() : 0;
    _summary.boardCounts.clear();
    // Stays 0 when there is no board or no row shows the player's stack.
    _summary.playerRank = 0;
    if (!_level.ui.leaderBoard)
        return;
    for (const eng::Node* row : _level.ui.leaderBoard->GetNode().Children()) {
        const eng::Ref<LeaderBoardMember> member = row->Owner().GetComponent<LeaderBoardMember>();
        if (!member || !member->BrickManager())
            continue;
        _summary.boardCounts.push_back(member->BrickManager()->CurrentBrickCount());
        // The rank is the number of rows counted so far, this one included: a player in the third
        // gets 3. Rows skipped above for lack of a stack take up no rank.
        if (member->BrickManager() == _level.player.brickManager)
            _summary.playerRank = static_cast<int>(_summary.boardCounts.size());
    }
}

void MatchRecorder::OnDecided(bool won) {
    for (Chaser& chaser : _chasers)
        EndChase(chaser, "match over");
    _summary.decided = true;
    _summary.won = won;
    _summary.reason = _timerEnded ? "timer" : (_playerKnockedOut ? "knocked out" : "last standing");
    ReadBoard();
    _transcript->Write("outcome", {{"won", won},
                                   {"reason", _summary.reason},
                                   {"top", _summary.topRow},
                                   {"player_count", _summary.playerCount}});
    EndRun();
}

void MatchRecorder::EndRun() {
    // Lets the scene's disabling follow the outcome without adding a second summary.
    if (_finished || !_started)
        return;
    _finished = true;
    if (!_summary.decided)
        ReadBoard();
    _summary.seconds = eng::Time::UnscaledSecondsPrecise() - _startSeconds;
    _transcript->AddMatch(_summary);
}

}  // namespace game
