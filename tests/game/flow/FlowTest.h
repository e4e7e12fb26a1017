#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "harness/TinyLevel.h"
#include "tests/support/HeadlessTest.h"

namespace test {

// Tiny levels in a build list, with clicks and presses by scripted input.
class FlowTest : public HeadlessTest {
protected:
    // Index 0 start-up, 1 workshop, 2.. the levels; loads `first` now.
    void LoadBuild(int levelCount, int first, game::TinyLevel::Settings settings = {}) {
        eng::SceneManager::SetBuildList(game::TinyLevel::BuildList(
            levelCount, settings, [this](const game::TinyLevel& level) { _level = level; }));
        eng::SceneManager::LoadSceneImmediate(first);
    }

    // Presses and releases the mouse at a screen point over the next two frames, then lets one
    // more frame pass.
    static void Click(glm::vec2 point) {
        auto script = std::make_unique<eng::ScriptedInput>();
        script->MousePress(eng::ScriptedInput::At::Frame(0), point)
            .MouseRelease(eng::ScriptedInput::At::Frame(1));
        eng::InputState::SetSource(std::move(script));
        Frames(3);
    }

    game::TinyLevel _level;  // the level built last
};

}  // namespace test
