#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LeaderBoardManager.h"
#include "game/bricks/LeaderBoardMember.h"
#include "game/bricks/WinLoseManager.h"
#include "game/flow/Timer.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace test {

// The leaderboard (one row per stack, named after its identity, in this sibling order;
// `members` gives the examination order as row indices, empty for the rows' order) and the
// outcome panels on a screen canvas, wired to the match timer and the player's stack, in a scene
// being built.
struct OutcomeParts {
    eng::Ref<game::LeaderBoardManager> board;
    eng::Ref<eng::SceneObject> winPanel;
    eng::Ref<eng::SceneObject> losePanel;
    eng::Ref<game::WinLoseManager> winLose;
};

inline OutcomeParts BuildOutcome(eng::Scene& scene, const std::vector<eng::Ref<game::BrickManager>>& rows,
                                 std::vector<int> members, eng::Ref<game::WinLoseManager::Timer> timer,
                                 eng::Ref<game::BrickManager> player) {
    OutcomeParts parts;
    eng::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::SceneObject& board = scene.CreateObject("LeaderBoard", &canvas.GetNode());
    board.AddComponent<eng::RectTransform>().SetSizeDelta({400, 600});
    board.AddComponent<eng::VerticalLayoutGroup>();
    parts.board = eng::Ref<game::LeaderBoardManager>(board.AddComponent<game::LeaderBoardManager>());
    std::vector<eng::Ref<game::LeaderBoardMember>> built;
    for (const eng::Ref<game::BrickManager>& stack : rows) {
        eng::SceneObject& row = scene.CreateObject(stack->PlayerDataSo()->playerName, &board.GetNode());
        row.AddComponent<eng::RectTransform>().SetSizeDelta({400, 80});
        game::LeaderBoardMember& member = row.AddComponent<game::LeaderBoardMember>();
        member.SetBrickManager(stack);
        eng::SceneObject& label = scene.CreateObject("Count", &row.GetNode());
        label.AddComponent<eng::RectTransform>();
        eng::Text& text = label.AddComponent<eng::Text>();
        text.SetText("-");
        member.SetBrickCountText(text);
        eng::SceneObject& icon = scene.CreateObject("Icon", &row.GetNode());
        icon.AddComponent<eng::RectTransform>();
        member.SetIconOfPlayer(icon.AddComponent<eng::Image>());
        built.emplace_back(member);
    }
    if (members.empty()) {
        for (size_t i = 0; i < rows.size(); ++i)
            members.push_back(static_cast<int>(i));
    }
    std::vector<eng::Ref<game::LeaderBoardMember>> ranked;
    for (const int index : members)
        ranked.push_back(built.at(static_cast<size_t>(index)));
    parts.board->SetMembers(std::move(ranked));

    parts.winPanel = eng::Ref<eng::SceneObject>(scene.CreateObject("WinPanel", &canvas.GetNode()));
    parts.losePanel = eng::Ref<eng::SceneObject>(scene.CreateObject("LosePanel", &canvas.GetNode()));
    parts.winPanel->SetActive(false);
    parts.losePanel->SetActive(false);
    auto& winLose = scene.CreateObject("WinLose").AddComponent<game::WinLoseManager>();
    winLose.SetGameTimer(std::move(timer));
    winLose.SetPlayerBrickManager(std::move(player));
    winLose.SetLeaderBoardManager(parts.board);
    winLose.SetWinPanel(parts.winPanel);
    winLose.SetLosePanel(parts.losePanel);
    parts.winLose = winLose;
    return parts;
}

// "win", "lose", "none", or "both".
inline std::string Panel(const OutcomeParts& parts) {
    const bool win = parts.winPanel->ActiveSelf();
    const bool lose = parts.losePanel->ActiveSelf();
    return win && lose ? "both" : win ? "win" : lose ? "lose" : "none";
}

// The rows' names, top first.
inline std::vector<std::string> Order(const OutcomeParts& parts) {
    std::vector<std::string> names;
    for (const eng::Node* row : parts.board->GetNode().Children())
        names.push_back(row->Owner().Name());
    return names;
}

// Characters reduced to their brick stacks, whose count and knock-out events a test raises
// itself, a leaderboard with one row each, and the outcome panels with a match timer.
class LeaderBoardTest : public HeadlessTest {
protected:
    struct Character {
        std::string name;
        bool isPlayer = false;
    };
    struct Options {
        // Rows' sibling order, top first; empty for the characters' order.
        std::vector<std::string> rows{};
        // The members list (examination order); empty for the rows' order.
        std::vector<std::string> members{};
        float matchSeconds = 60.0f;
    };

    void Build(const std::vector<Character>& characters) { Build(characters, Options{}); }
    void Build(const std::vector<Character>& characters, Options options) {
        if (options.rows.empty()) {
            for (const Character& character : characters)
                options.rows.push_back(character.name);
        }
        if (options.members.empty())
            options.members = options.rows;
        _stacks.clear();
        _player.Reset();
        LoadScene([&](eng::Scene& scene) {
            for (const Character& character : characters) {
                auto& identity = _identities.emplace_back(std::make_unique<game::PlayerDataSo>());
                identity->playerName = character.name;
                identity->playerColor = ColorOf(character.name);
                game::BrickManager& stack =
                    scene.CreateObject(character.name).AddComponent<game::BrickManager>();
                stack.SetPlayerDataSo(eng::Ref<game::PlayerDataSo>(identity.get()));
                stack.SetIsPlayer(character.isPlayer);
                _stacks.emplace_back(stack);
                if (character.isPlayer)
                    _player = eng::Ref<game::BrickManager>(stack);
            }

            std::vector<eng::Ref<game::BrickManager>> rows;
            for (const std::string& name : options.rows)
                rows.emplace_back(Stack(name));
            std::vector<int> members;
            for (const std::string& name : options.members) {
                members.push_back(
                    static_cast<int>(std::ranges::find(options.rows, name) - options.rows.begin()));
            }
            auto& timer = scene.CreateObject("Timer").AddComponent<game::WinLoseManager::Timer>();
            timer.SetTimerVariables({.timerValue = options.matchSeconds});
            _outcome = BuildOutcome(scene, rows, members, timer, _player);
        });
    }

    static glm::vec4 ColorOf(const std::string& name) {
        return {static_cast<float>(name.size()) / 10.0f, 0.5f, 0.25f, 1.0f};
    }

    game::BrickManager& Stack(const std::string& name) const {
        for (const eng::Ref<game::BrickManager>& stack : _stacks) {
            if (stack->Name() == name)
                return *stack;
        }
        throw std::invalid_argument("no character " + name);
    }
    eng::Ref<game::LeaderBoardMember> Row(const std::string& name) const {
        return _outcome.board->GetNode().Find(name)->Owner().GetComponent<game::LeaderBoardMember>();
    }
    // What the stack would report: a new count, or a knock-out (its count falls to 0 first).
    void Count(const std::string& name, int count) const {
        eng::OwnedEventTestPeer::Invoke(Stack(name).onBrickCountChanged, count);
    }
    void KnockOut(const std::string& name) const {
        Count(name, 0);
        eng::OwnedEventTestPeer::Invoke(Stack(name).onKilled);
        if (Stack(name).IsPlayer())
            game::WinLoseManager::onGameEnded.Invoke(false);
    }

    std::vector<std::string> Order() const { return test::Order(_outcome); }
    std::string Panel() const { return test::Panel(_outcome); }

    std::vector<std::unique_ptr<game::PlayerDataSo>> _identities;
    std::vector<eng::Ref<game::BrickManager>> _stacks;
    eng::Ref<game::BrickManager> _player;
    OutcomeParts _outcome;
};

}  // namespace test
