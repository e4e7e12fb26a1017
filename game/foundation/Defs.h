#pragma once

namespace game {

// Names shared across the game: pool ids, wall tags and save keys.
class Defs {
public:
    Defs() = delete;

    static constexpr const char* POOL_BRICK = "BrickPool";
    static constexpr const char* POOL_BRICK_HOLDER = "BrickHolderPool";
    static constexpr const char* TAG_WALL_AI = "WallAi";
    static constexpr const char* TAG_WALL_PLAYER = "WallPlayer";
    // The displayed level number, which only grows.
    static constexpr const char* SAVE_KEY_FAKE_LEVEL = "FakeLevel";
    // The build index of the level scene to play.
    static constexpr const char* SAVE_KEY_LEVEL = "Level";
};

}  // namespace game
