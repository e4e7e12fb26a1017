#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/SceneManager.h"

namespace game {

// A lively arena for the window to show while no level files exist: the tiny level's flow and
// screens, a framed platform, four characters running loops through bricks of their colours
// (so stacks grow, trail and clash), the sky, fog and a light, a leaderboard panel and counts
// floating over the characters. The program, the window's screenshot test and the window
// benchmark play it.
class ArenaPreview {
public:
    static constexpr int CHARACTER_COUNT = 4;
    // The characters' colours (linear RGBA), the player's first.
    static const std::array<glm::vec4, CHARACTER_COUNT>& IdentityColors();

    // Index 0: the preview arena. The list keeps the arena's kit alive.
    static std::vector<eng::SceneBuilder> BuildList();
};

}  // namespace game
