#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/ISaveAndLoad.h"

namespace game {

class UiManager;

// The level's progress: the build index of the level scene being played ("Level") and the
// displayed level number ("FakeLevel"), which only grows. Both are read from the save store at
// creation and written on NextLevel and whenever the application pauses, changes focus or quits.
// Levels are the build's scenes from FIRST_LEVEL_BUILD_INDEX to the last.
class LevelManager : public eng::Component, public ISaveAndLoad {
public:
    static constexpr int FIRST_LEVEL_BUILD_INDEX = 2;

    void Save() override;
    // A stored build index that is not a level of this build (a damaged save, or a build with
    // fewer levels) is replaced by the first level, with a warning.
    void Load() override;

    // Moves on to the next level scene, back to the first after the last; the displayed number
    // grows by one either way. Saves, then loads the scene at the end of the frame.
    void NextLevel();
    // Loads the active scene again; changes and saves nothing.
    void RetryLevel();

    int FakeLevelNum() const { return _fakeLevelNum; }
    int LevelNumIndex() const { return _levelNumIndex; }

    // levelIndex when it names a level scene of the build, else FIRST_LEVEL_BUILD_INDEX with a
    // warning naming the stored value.
    static int PlayableLevelIndex(int levelIndex);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    int _fakeLevelNum = 1;
    int _levelNumIndex = 1;
    eng::Ref<UiManager> _uiManager;  // taken on the first frame; not used further
};

}  // namespace game
