#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/IInputSource.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelScene.h"
#include "game/play/Transcript.h"
#include "game/workshop/WorkshopScene.h"

namespace eng {
class ScriptedInput;
}

namespace game {

// One run of the program: the level loop from the start-up scene, every level scene recorded
// to the transcript and, with the autopilot, played by it. The window and headless runs share
// it; a headless run steps fixed 1/60 s frames, so it replays exactly.
class PlaySession {
public:
    static constexpr double HEADLESS_STEP_SECONDS = 1.0 / 60.0;

    // A finger's tap on frame `frame` (of the input's clock: 0 is the first frame) at `at`, a
    // fraction of the screen from its top left corner.
    struct Tap {
        int frame = 0;
        glm::vec2 at{0.5f};
    };

    struct Settings {
        int level = 0;           // the level (1 = the first file) to start at; 0 plays the stored one
        bool autopilot = false;  // the autopilot plays the player's side
        int matches = 0;         // quit once this many matches are decided; 0 plays on
        double seconds = 0.0;    // quit after this much unscaled time; 0 plays on
        std::ostream* transcript = nullptr;  // where the transcript's lines go; may be null
        bool fullWorkshop = false;           // every upgrade at its top from the start, stored as bought
        std::vector<Tap> taps = {};          // presses and releases beside (or without) the autopilot's
    };

    // `levels` in build order (index 2 on); must not be empty.
    PlaySession(std::vector<LevelFile> levels, Settings settings);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Sets the build list, stores the starting level when one is asked for, and loads the
    // start-up scene. The engine has been reset and any input source installed.
    void Start();
    // The input source of the autopilot and the taps, for the window to install (null with
    // neither). The session keeps steering the autopilot's; call once, before Start.
    std::unique_ptr<eng::IInputSource> MakeInput();
    // `onLevelBuilt` hears each level scene once it is built, before its first frame. Call
    // before Start.
    void WatchLevels(std::function<void(const LevelScene&)> onLevelBuilt) {
        _onLevelBuilt = std::move(onLevelBuilt);
    }
    // After every frame: requests the application's quit once the run is over.
    void AfterFrame();
    // The whole run headless: installs the input, starts, steps frames until the quit, calling
    // `afterFrame` (when given) after each.
    void RunHeadless(const std::function<void()>& afterFrame = {});
    // Closes the match in play (its summary marked unfinished), before the engine goes.
    void End();

    const Transcript& GetTranscript() const { return _transcript; }
    // One line a match played, and a line for a run that never started one.
    std::vector<std::string> SummaryLines() const;

private:
    void BuildLevel(eng::Scene& scene, const eng::SceneBuilder& inner, int levelIndex);
    // The autopilot's question on a start screen: whether to shop before the next match.
    bool WantsWorkshop();

    std::vector<LevelFile> _levels;
    Settings _settings;
    Transcript _transcript;
    eng::ScriptedInput* _script = nullptr;                 // owned by the input system once installed
    std::optional<LevelScene> _built;                      // the level scene just built, for the watchers
    std::function<void(const LevelScene&)> _onLevelBuilt;  // may be empty
    std::optional<WorkshopScene> _workshopBuilt;
    std::optional<float> _coinsAfterShopping;  // what the last workshop visit left
};

}  // namespace game
