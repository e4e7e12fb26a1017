#pragma once

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

// Reads a run's transcript against the rules of the game and lists every line that breaks one:
// a count rises by one, about 0.1 s after a collection of that character; a hit lowers the hit
// stack's count by k (a rival's column shorter than the runner's count) or the runner's to
// nothing; a knocked-out character has no count and nothing happens to it afterwards; each
// match has one outcome, and it agrees with the top row at the timer's end, with the player's
// knock-out, or with every rival being out; a rival chases another character, and a chase ends
// once, for a known reason, at the latest with the outcome.
class ProgramTranscriptRules {
public:
    static constexpr double COLLECT_DELAY = 0.1;
    static constexpr double DELAY_TOLERANCE = 0.05;
    static constexpr int STACK_LIMIT = 62;  // a full stack spends a brick without a new column

    static std::vector<std::string> Breaks(const std::string& transcript) {
        ProgramTranscriptRules rules;
        std::istringstream lines(transcript);
        std::string line;
        while (std::getline(lines, line))
            rules.Read(line);
        rules.EndMatch();
        return rules._breaks;
    }

private:
    struct Character {
        int count = 0;
        bool out = false;
        struct Collection {
            double time;
            int count;  // the count it was made at
            // Made at a full stack, or so near it that the columns still to come fill it:
            // the brick may be spent without a count.
            bool MaySpend() const { return count >= STACK_LIMIT; }
        };
        std::vector<Collection> pending;  // collections not yet counted, oldest first
        bool chasing = false;
    };

    void Break(const std::string& what) { _breaks.push_back(what + " at: " + _line); }

    Character& Of(const std::string& name) {
        Character& character = _characters[name];
        if (character.out)
            Break(name + " acts after its knock-out");
        return character;
    }

    void Read(const std::string& line) {
        _line = line;
        const nlohmann::json event = nlohmann::json::parse(line);
        const int64_t frame = event.at("frame");
        const double time = event.at("time");
        if (frame < _frame || time < _time)
            Break("time runs backwards");
        if (frame != _frame && !_expected.empty())
            Break("a hit left a count unchanged");
        if (frame != _frame)
            _expected.clear();
        _frame = frame;
        _time = time;
        const std::string kind = event.at("event");
        if (kind == "scene") {
            EndMatch();
        } else if (kind == "match_started") {
            _player = event.at("player");
            _rivals = event.at("rivals");
            _inMatch = true;
        } else if (kind == "collected") {
            Character& who = Of(event.at("who"));
            if (event.at("count") != who.count)
                Break("a collection reports a count of its own");
            who.pending.push_back({time, who.count});
        } else if (kind == "count") {
            Count(event.at("who"), event.at("count"), time);
        } else if (kind == "hit") {
            const std::string runner = event.at("who");
            const std::string owner = event.at("column_of");
            const int k = event.at("k");
            const int n = event.at("count");
            Character& who = Of(runner);
            const Character& hit = Of(owner);
            if (n != who.count || k < 1 || k > hit.count)
                Break("a hit names counts the stacks do not have");
            if (k < n) {
                _expected[owner] = hit.count - k;
            } else {
                _expected[runner] = 0;
            }
        } else if (kind == "knocked_out") {
            Character& who = Of(event.at("who"));
            if (who.count != 0)
                Break("a knock-out with columns left");
            who.out = true;
            who.pending.clear();
        } else if (kind == "chase") {
            const std::string who = event.at("who");
            const std::string target = event.at("target");
            Of(who).chasing = true;
            if (who == _player || target == who || target == "nobody")
                Break("a chase by the player, of oneself or of nobody");
            if (_outcomes > 0)
                Break("a chase after the outcome");
        } else if (kind == "chase_end") {
            const std::string why = event.at("why");
            // A knock-out ends the knocked-out rival's chase in its own frame.
            Character& who = why == "knocked out" ? _characters[event.at("who")] : Of(event.at("who"));
            if (!who.chasing)
                Break("a chase ends that never began");
            who.chasing = false;
            if (why != "roll failed" && why != "brick found" && why != "knocked out" && why != "match over")
                Break("a chase ends for no known reason");
        } else if (kind == "timer_ended") {
            _timerEnded = true;
        } else if (kind == "outcome") {
            Outcome(event);
        }
    }

    void Count(const std::string& name, int count, double time) {
        Character& who = Of(name);
        if (const auto expected = _expected.find(name); expected != _expected.end()) {
            if (count != expected->second)
                Break("a hit lowered a count by the wrong amount");
            _expected.erase(expected);
        } else if (count == who.count + 1) {
            // Collections a full stack spent never count; a hit may have made room since.
            while (!who.pending.empty() && who.pending.front().MaySpend() &&
                   time - who.pending.front().time > COLLECT_DELAY + DELAY_TOLERANCE)
                who.pending.erase(who.pending.begin());
            if (who.pending.empty() ||
                std::abs(time - who.pending.front().time - COLLECT_DELAY) > DELAY_TOLERANCE)
                Break("a count rose without a collection 0.1 s before");
            if (!who.pending.empty())
                who.pending.erase(who.pending.begin());
        } else {
            Break("a count changed by neither a collection nor a hit");
        }
        who.count = count;
    }

    void Outcome(const nlohmann::json& event) {
        if (_outcomes++ > 0)
            Break("a second outcome");
        for (const auto& [name, character] : _characters) {
            if (character.chasing)
                Break(name + "'s chase outlives the match");
        }
        const bool won = event.at("won");
        const std::string reason = event.at("reason");
        if (event.at("player_count") != _characters[_player].count)
            Break("the outcome's player count is not the player's");
        if (reason == "timer") {
            if (!_timerEnded || won != (event.at("top") == _player))
                Break("a timer outcome that disagrees with the top row");
        } else if (reason == "knocked out") {
            if (won || !_characters[_player].out)
                Break("a knock-out outcome without the player's knock-out");
        } else if (reason == "last standing") {
            int out = 0;
            for (const auto& [name, character] : _characters)
                out += name != _player && character.out ? 1 : 0;
            if (!won || out != _rivals)
                Break("a last-standing win with rivals standing");
        } else {
            Break("an outcome without a known reason");
        }
    }

    void EndMatch() {
        for (const auto& [name, character] : _characters) {
            for (const Character::Collection& collection : character.pending) {
                if (_time - collection.time > COLLECT_DELAY + DELAY_TOLERANCE && !collection.MaySpend())
                    Break(name + "'s collection at " + std::to_string(collection.time) + " s never counted");
            }
        }
        _characters.clear();
        _inMatch = false;
        _timerEnded = false;
        _outcomes = 0;
    }

    std::string _line;
    int64_t _frame = 0;
    double _time = 0.0;
    std::string _player;
    int _rivals = 0;
    bool _inMatch = false;
    bool _timerEnded = false;
    int _outcomes = 0;
    std::map<std::string, Character> _characters;
    std::map<std::string, int> _expected;  // counts a hit of this frame must leave
    std::vector<std::string> _breaks;
};

}  // namespace test
