// The first level shows a drawn hand dragging once the match is on, until the player's first
// drag; later levels never show it.
#include "game/levels/DragHint.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/Defs.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"

namespace {

class DragHintTest : public test::HeadlessTest {
protected:
    eng::Ref<game::DragHint> Load(int fakeLevel) {
        eng::SaveStore::SetInt(game::Defs::SAVE_KEY_FAKE_LEVEL, fakeLevel);
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(
            {game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder()).front()},
            [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);
        return eng::SceneManager::ActiveScene().FindObjectOfType<game::DragHint>();
    }

    game::LevelScene level;
};

TEST_F(DragHintTest, TheHandSweepsFromTheStartUntilTheFirstDrag) {
    const eng::Ref<game::DragHint> hint = Load(1);
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Hand()->ActiveSelf()) << "not on the start screen";
    auto tap = std::make_unique<eng::ScriptedInput>();
    tap->MousePress(eng::ScriptedInput::At::Frame(0), {540, 960})
        .MouseRelease(eng::ScriptedInput::At::Frame(1));
    eng::InputState::SetSource(std::move(tap));
    Frames(4);
    ASSERT_TRUE(level.gameManager->isGameStarted);
    ASSERT_TRUE(hint->Showing());
    eng::RectTransform& hand = *hint->Hand()->GetComponent<eng::RectTransform>();
    float leftmost = 0.0f;
    float rightmost = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        leftmost = std::min(leftmost, hand.AnchoredPosition().x);
        rightmost = std::max(rightmost, hand.AnchoredPosition().x);
    }
    EXPECT_NEAR(leftmost, -game::DragHint::SWEEP_HALF, 1.0f);
    EXPECT_NEAR(rightmost, game::DragHint::SWEEP_HALF, 1.0f);
    EXPECT_TRUE(hint->Showing()) << "it goes on until the player drags";

    auto thumb = std::make_unique<eng::ScriptedInput>();
    thumb->MousePress(eng::ScriptedInput::At::Frame(0), {540, 500})
        .MouseDrag(eng::ScriptedInput::At::Frame(1), eng::ScriptedInput::At::Frame(10), {740, 500});
    eng::InputState::SetSource(std::move(thumb));
    Frames(12);
    EXPECT_FALSE(hint->Hand()->ActiveSelf());
    EXPECT_TRUE(hint->Done());
}

TEST_F(DragHintTest, LaterLevelsNeverShowIt) {
    const eng::Ref<game::DragHint> hint = Load(2);
    level.gameManager->isGameStarted = true;
    Frames(30);
    EXPECT_FALSE(hint->Hand()->ActiveSelf());
    EXPECT_TRUE(hint->Done());
}

}  // namespace
