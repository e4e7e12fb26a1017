#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelScene.h"
#include "game/play/MatchSummary.h"

namespace game {

class AiLogic;
class AiManager;
class BrickManager;
class Pool;
class Transcript;

// Writes a level scene's match to the transcript as it happens, from the game's own events:
// the start, every stack's collections, count changes, hits and knock-out, the timer's end, the
// outcome with the top row, the rivals' chases until the outcome, and the presses of the start
// panel, next and retry. It is the first object of its scene, so it hears the timer's end before
// the freeze and the outcome do. When the match is decided (or the scene goes before that) its
// summary joins the transcript's.
class MatchRecorder : public eng::Component {
public:
    // Scene data, set while the scene is built; the transcript outlives the scene.
    void Record(Transcript& transcript, const LevelScene& level, std::string levelName, float matchSeconds);

    bool Decided() const { return _summary.decided; }
    // Adds the summary to the transcript once: at the outcome, or undecided when the run or
    // the scene ends before it (nothing for a match that never started).
    void EndRun();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct Stack {
        eng::Ref<BrickManager> stack;
        std::string name;
        std::vector<uint64_t> tokens;  // collected, count, hit, knock-out
    };

    struct Chaser {
        eng::Ref<AiManager> pilot;
        eng::Ref<AiLogic> logic;
        std::string name;
        std::vector<uint64_t> tokens;  // started, left for a brick, given up
        bool chasing = false;
    };

    const std::string& NameOf(const BrickManager* stack) const;
    const std::string& NameOf(const eng::SceneObject* character) const;
    void OnChaseStarted(Chaser& chaser, const eng::Ref<eng::SceneObject>& target);
    // Writes the end of the rival's chase, if it has one going.
    void EndChase(Chaser& chaser, const char* why);
    void EndChase(const std::string& name, const char* why);
    void OnDecided(bool won);
    std::string TopRow() const;
    // The top row, the player's count and the leaderboard's counts into the summary.
    void ReadBoard();

    Transcript* _transcript = nullptr;
    LevelScene _level;
    std::vector<Stack> _stacks;
    std::vector<Chaser> _chasers;
    std::vector<std::pair<eng::Ref<eng::Button>, uint64_t>> _buttons;
    eng::Ref<Pool> _brickPool;  // from the start tap on
    std::optional<uint64_t> _timerToken;
    std::optional<uint64_t> _decidedToken;
    bool _started = false;
    bool _timerEnded = false;
    bool _playerKnockedOut = false;
    bool _finished = false;
    double _startSeconds = 0.0;
    float _matchSeconds = 0.0f;
    MatchSummary _summary;
};

}  // namespace game
