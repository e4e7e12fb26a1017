#include <string>

#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/actors/RagDoll.h"
#include "tests/support/ArenaTest.h"
#include "tests/support/VectorExpect.h"

namespace {

using game::ArenaKit;

class ArenaLayersTest : public test::ArenaTest {};

constexpr int DEFAULT_LAYER = eng::LayerMask::DEFAULT_LAYER;  // walls
constexpr int RED_COLUMNS = 8;
constexpr int BLUE_COLUMNS = 9;

// Only the pairs a match reacts to touch: a character's stack with bricks, walls, columns and
// other characters, and a thrown ragdoll's limbs with the ground and walls. Bricks in piles,
// walls over bricks, bricks and columns trailing through anything but a stack, and limbs with
// anything still playing make no pairs.
TEST_F(ArenaLayersTest, OnlyPairsAMatchReactsToTouch) {
    BuildArena({{.name = "Red"}});
    struct Pair {
        const char* what;
        int a;
        int b;
        bool touch;
    };
    const Pair pairs[] = {
        {"character with a wall", ArenaKit::CHARACTER_LAYER, DEFAULT_LAYER, true},
        {"character with a brick", ArenaKit::CHARACTER_LAYER, ArenaKit::BRICK_LAYER, true},
        {"character with character", ArenaKit::CHARACTER_LAYER, ArenaKit::CHARACTER_LAYER, true},
        {"character with a column", ArenaKit::CHARACTER_LAYER, RED_COLUMNS, true},
        {"brick with brick", ArenaKit::BRICK_LAYER, ArenaKit::BRICK_LAYER, false},
        {"brick with wall", ArenaKit::BRICK_LAYER, DEFAULT_LAYER, false},
        {"brick with a column", ArenaKit::BRICK_LAYER, RED_COLUMNS, false},
        {"column with brick or wall", RED_COLUMNS, DEFAULT_LAYER, false},
        {"column with a column of its own", RED_COLUMNS, RED_COLUMNS, false},
        {"column with a rival's column", RED_COLUMNS, BLUE_COLUMNS, false},
        {"limb with character", ArenaKit::RAGDOLL_LAYER, ArenaKit::CHARACTER_LAYER, false},
        {"limb with a column", ArenaKit::RAGDOLL_LAYER, RED_COLUMNS, false},
        {"limb with limb", ArenaKit::RAGDOLL_LAYER, ArenaKit::RAGDOLL_LAYER, false},
        {"limb with a wall", ArenaKit::RAGDOLL_LAYER, DEFAULT_LAYER, true},
        {"limb with a brick", ArenaKit::RAGDOLL_LAYER, ArenaKit::BRICK_LAYER, false},
        {"limb with the ground", ArenaKit::RAGDOLL_LAYER, ArenaKit::GROUND_LAYER, true},
        {"ground with character", ArenaKit::GROUND_LAYER, ArenaKit::CHARACTER_LAYER, false},
        {"ground with a wall", ArenaKit::GROUND_LAYER, DEFAULT_LAYER, false},
        {"ground with a brick", ArenaKit::GROUND_LAYER, ArenaKit::BRICK_LAYER, false},
    };
    for (const Pair& pair : pairs) {
        EXPECT_EQ(!eng::Physics::GetIgnoreLayerCollision(pair.a, pair.b), pair.touch) << pair.what;
        EXPECT_EQ(!eng::Physics::GetIgnoreLayerCollision(pair.b, pair.a), pair.touch) << pair.what;
    }
    EXPECT_EQ(built[0].root->Layer(), ArenaKit::CHARACTER_LAYER);
    for (eng::Node* limb : built[0].ragDoll->GetNode().Children())
        EXPECT_EQ(limb->Owner().Layer(), ArenaKit::RAGDOLL_LAYER) << limb->Owner().Name();
}

// A knocked-out character's ragdoll falls through the characters still playing: nothing of a
// knocked-out character may change the match.
TEST_F(ArenaLayersTest, RagdollDoesNotShoveCharactersStillPlaying) {
    BuildArena({{.name = "Red", .position = {1.0f, 0.0f, 2.0f}},
                {.name = "Blue", .position = {FAR_AWAY, 0.0f, 0.0f}}});
    built[1].ragDoll->GetNode().Detach();
    built[1].ragDoll->GetNode().SetPosition({1.0f, 0.3f, 2.0f});
    built[1].ragDoll->ActivateRagDoll(true);
    built[1].ragDoll->AddForceToRagDoll({5.0f, 0.0f, 0.0f});
    Frames(60);
    test::ExpectNear(Root(0).Position(), {1.0f, 0.0f, 2.0f});
}

// An identity whose columns share the characters' layer keeps that layer's rules: its columns
// still touch the stacks that hit them.
TEST_F(ArenaLayersTest, ColumnsOnTheCharactersLayerStillTouchCharacters) {
    kit = std::make_unique<ArenaKit>(StillColumns());
    kit->AddIdentity("Odd", {1.0f, 1.0f, 1.0f, 1.0f}, ArenaKit::CHARACTER_LAYER);
    LoadScene([&](eng::Scene& scene) {
        level = game::TinyLevel::Build(scene, levelSettings);
        kit->BuildServices(scene, *level.gameManager);
    });
    EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(ArenaKit::CHARACTER_LAYER, ArenaKit::CHARACTER_LAYER));
}

}  // namespace
