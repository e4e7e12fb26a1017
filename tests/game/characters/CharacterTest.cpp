// Character identities and the registry of a level, and the character base's two animations.
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/actors/AllPlayerData.h"
#include "game/actors/CharacterBase.h"
#include "game/flow/GameManager.h"
#include "tests/support/ArenaTest.h"

namespace {

using IdentityTest = test::ArenaTest;

// Both bricks are placed right at the character's position, so reach cannot explain why one is
// taken and the other left: only the identity object differs.
TEST_F(IdentityTest, AStackCollectsBricksOfItsOwnIdentityObjectNotOfAnEqualOne) {
    BuildArena({{.name = "Red", .isPlayer = true}});
    const eng::Ref<game::PlayerDataSo> twin = kit->AddIdentity("Red", red->playerColor, red->layerOfPlayer);
    // AddIdentity takes name, colour and layer; the material is set by hand so that it gives no
    // difference either.
    twin->brickMat = red->brickMat;  // equal to Red in every field
    const eng::Ref<game::Brick> twinBrick = PlaceBrick(twin, Root(0).Position());
    // A zero count straight after placing would prove nothing; these frames give the stack time to
    // take the brick.
    Frames(10);
    EXPECT_EQ(Stack(0).CurrentBrickCount(), 0);

    PlaceBrick(red, Root(0).Position());
    EXPECT_TRUE(RunUntil([&] { return Stack(0).CurrentBrickCount() == 1; }));
    // A count of 1 could also come from the twin's brick. Its object being still active shows that
    // the red one was taken.
    EXPECT_TRUE(twinBrick->GetSceneObject().ActiveSelf());
}

TEST_F(IdentityTest, TheRegistryDrawsEveryIdentityOfTheLevelAndNoOther) {
    BuildArena({});
    game::AllPlayerData& registry = *game::GameManager::Instance().AllPlayerData();
    // The fixed seed repeats the same 200 draws on every run, so no identity is missed by chance
    // on one run and drawn on the next.
    eng::Random::InitState(5);
    std::set<const game::PlayerDataSo*> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(registry.RandomPlayerDataSo().Get());
    // Equality of the sets fails both for an identity never drawn and for a stranger. Pointers are
    // compared, so an equal copy would count as a stranger.
    EXPECT_EQ(drawn, (std::set<const game::PlayerDataSo*>{red.Get(), blue.Get(), green.Get()}));

    // With nothing to draw from, the identity draw throws, while the mover draw over an empty list
    // returns an empty reference.
    registry.SetAllDatas({});
    EXPECT_THROW(registry.RandomPlayerDataSo(), std::out_of_range);
    EXPECT_FALSE(registry.GetRandomMover({}));  // no movers listed
}

class CharacterBaseTest : public test::HeadlessTest {
protected:
    // A character whose own object carries an animator too; the stored one is its model's.
    void Build() {
        LoadScene([this](eng::Scene& scene) {
            eng::SceneObject& root = scene.CreateObject("Character");
            // This decoy sits on the same object as the character, where a component lookup would
            // find it first.
            _own = root.AddComponent<eng::Animator>();
            _own->SetController(eng::AnimatorController::Character());
            _character = root.AddComponent<game::CharacterBase>();
            eng::SceneObject& model = scene.CreateObject("Model", &root.GetNode());
            _stored = model.AddComponent<eng::Animator>();
            _stored->SetController(eng::AnimatorController::Character());
            _character->SetAnimOfObj(_stored);
        });
    }

    eng::Ref<eng::Animator> _own;
    eng::Ref<eng::Animator> _stored;
    eng::Ref<game::CharacterBase> _character;
};

TEST_F(CharacterBaseTest, JumpAndFlipTriggerTheStoredAnimatorOnly) {
    struct Row {
        const char* state;
        std::function<void(game::CharacterBase&)> play;
    };
    const Row rows[] = {{"Jump", [](game::CharacterBase& c) { c.PlayJumpAnim(); }},
                        {"Flip", [](game::CharacterBase& c) { c.PlayFlipAnim(); }}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        // Each row needs a fresh scene, because the row before left its character without a stored
        // animator.
        Build();
        row.play(*_character);
        Frames(1);
        EXPECT_EQ(_stored->CurrentStateName(), row.state);
        EXPECT_EQ(_own->CurrentStateName(), "Idle");

        // The root still has its own animator here, so falling back to it would play the animation
        // instead of throwing.
        _character->SetAnimOfObj({});
        EXPECT_THROW(row.play(*_character), eng::NullReferenceError);  // no lookup on the object
    }
}

}  // namespace
