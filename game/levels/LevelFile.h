#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/levels/ArenaKit.h"

namespace game {

// One level as its file describes it, checked and with every default filled in
// (assets/levels/README.md documents each field). Positions are world units on a platform
// centred on the origin: width along X, length along Z, the ground at y = 0.
struct LevelFile {
    struct Platform {
        float width = 24.0f;
        float length = 32.0f;
        glm::vec4 color{0.04f, 0.05f, 0.07f, 1.0f};  // dark, so every identity stands out on it
        float spawnMargin = 1.5f;                    // kept free of random points along every edge
    };
    struct Wall {
        std::string tag;  // "WallPlayer" or "WallAi"
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        glm::vec4 color{0.1f, 0.11f, 0.14f, 1.0f};
    };
    struct Identity {
        std::string name;
        glm::vec4 color{1.0f};
        int layer = 8;
    };
    struct Character {
        int identity = 0;  // index into identities
        glm::vec3 position{0.0f};
        float yawDegrees = 0.0f;
        float speed = 5.0f;      // world units per second
        float turnSpeed = 6.0f;  // per second: the blend rate of turning towards a point
    };
    struct Player : Character {
        float joystickTurnDegreesPerSecond = 360.0f;
        bool speedUpgrade = true;  // the workshop's speed upgrade adds its gain to speed
        // The level's ceilings on what the workshop brings: a short or crowded level that a
        // bought head start or a few tenths of speed make trivial keeps its ramp.
        float maxSpeedUpgrade = 20.0f;  // units/s: the most the speed upgrade adds
        int maxHeadStartColumns = 60;   // the most columns the merge grid's head start gives
    };
    // Coins for a won match: coins plus coinsPerBrick for each brick the player holds.
    struct WinReward {
        float coins = 0.0f;
        float coinsPerBrick = 0.0f;
    };
    // The pilot's fields keep the file's names: attackThreshold is firstAttackBrickCount and
    // reachingDistance is reachingDistanceWorld.
    struct Rival : Character {
        ArenaKit::PilotSettings pilot;  // without borders, which the builder adds
    };
    enum class CreatorKind { Fixed, Area, Random };
    struct Creator {
        CreatorKind kind = CreatorKind::Random;
        float periodSeconds = 0.5f;
        bool repeating = true;
        glm::vec2 pileSize{1.0f, 1.0f};  // bricks per pile, drawn and truncated
        glm::vec3 position{0.0f};        // Fixed: where the pile stands
        float yawDegrees = 0.0f;         // Fixed
        glm::vec2 areaCenter{0.0f};      // Area, Random: x and z
        glm::vec2 areaSize{0.0f};        // Area, Random: along x and z; 0 means the platform's
        std::vector<int> identities{};   // Random: indices into identities, handed out in this order
        bool randomOrder = false;        // Random: draw each pile's identity instead
    };
    enum class CameraKind { Rig, Smooth };
    enum class HorizontalFollow { None, Instant, Gradually };
    struct Camera {
        CameraKind kind = CameraKind::Rig;
        glm::vec3 followOffset{0.0f, 19.0f, -12.0f};
        glm::vec3 dampingSeconds{0.25f, 0.35f, 0.25f};  // Rig
        glm::vec3 lookAtOffset{0.0f};                   // Rig: where it aims, from the player
        glm::vec2 offsetGrowth{1.0f, 1.6f};             // its width is the offset's growth
        int maxBrickToCollect = 30;
        float fieldOfViewDegrees = 60.0f;
        float pitchDegrees = 50.0f;  // Smooth: the camera's fixed downward tilt
        float smoothSeconds = 0.3f;  // Smooth
        HorizontalFollow horizontalFollow = HorizontalFollow::Instant;  // Smooth
        float horizontalClamp = 6.0f;                                   // Smooth, Gradually
        float horizontalFollowRate = 2.0f;                              // Smooth, Gradually: per second
    };
    struct Environment {
        glm::vec4 skyZenith{0.36f, 0.62f, 0.95f, 1.0f};
        glm::vec4 skyHorizon{0.78f, 0.89f, 1.0f, 1.0f};
        glm::vec4 skyGround{0.55f, 0.6f, 0.68f, 1.0f};
        bool fog = true;
        glm::vec4 fogColor{0.78f, 0.89f, 1.0f, 1.0f};
        float fogDensity = 0.012f;  // per world unit
        glm::vec4 ambientLight{0.42f, 0.45f, 0.5f, 1.0f};
    };

    std::string file;  // the path it was read from
    std::string name;
    float matchSeconds = 60.0f;
    ArenaKit::Settings arena;  // only brickPoolSize comes from the file
    // Creators skip the piles that would take the bricks in play (on the platform and in the
    // stacks) past this: far above what any shipped level reaches, it only stops a runaway level.
    int maxBricksInPlay = 8192;
    Platform platform;
    std::vector<Wall> walls;
    std::vector<Identity> identities;
    Player player;
    std::vector<Rival> rivals;
    std::vector<Creator> creators;
    Camera camera;
    Environment environment;
    std::optional<WinReward> winReward;  // absent: a won match pays nothing
};

}  // namespace game
