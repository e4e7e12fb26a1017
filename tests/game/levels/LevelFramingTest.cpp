// Every shipped level's camera, framed by its level file, on a 9:16 and a 9:19.5 phone: at the
// start the platform, not the void, lies under the thumb and the player stands low on the screen
// with the way ahead above it; with a 60-brick stack the camera has pulled back, yet the player on
// top of its column and the ground around its feet (where its neighbours run) stay in view and the
// arena does not shrink to a patch.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Ray.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/LocalPositionCalculator.h"
#include "game/camera/CameraController.h"
#include "game/flow/LevelManager.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"
#include "tests/support/OwnedEventTestPeer.h"

namespace {

constexpr int TALL_STACK = 60;
// Heights from the bottom of the screen as fractions of a 9:16 screen of the same width: a thumb
// rests as far from the bottom edge on a taller phone of that width.
constexpr float THUMB_HEIGHT = 0.25f;

struct Phone {
    const char* name;
    glm::ivec2 size;
};

class LevelFramingTest : public test::HeadlessTest, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        eng::Screen::SetSize(GetParam().size.x, GetParam().size.y);
        levels = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    }

    void Load(size_t index) {
        eng::SceneManager::SetBuildList(
            game::LevelBuilder::BuildList(levels, [this](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(static_cast<int>(index) +
                                              game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);
    }

    static float NineBySixteenHeight() { return static_cast<float>(eng::Screen::Width()) * 16.0f / 9.0f; }

    // Where the ray through a point of the screen (x a fraction of the width, y of the 9:16 height)
    // meets the ground.
    glm::vec3 GroundAt(glm::vec2 at) const {
        const eng::Ray ray = level.camera->ScreenPointToRay(
            at * glm::vec2(static_cast<float>(eng::Screen::Width()), NineBySixteenHeight()));
        EXPECT_LT(ray.direction.y, 0.0f);
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    }

    // The player's place on the screen, as fractions from the bottom left.
    glm::vec2 OnScreen(glm::vec3 world) const {
        const glm::vec3 screen = level.camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        return glm::vec2(screen) / glm::vec2(eng::Screen::Width(), eng::Screen::Height());
    }

    std::vector<game::LevelFile> levels;
    game::LevelScene level;
};

TEST_P(LevelFramingTest, ThePlatformLiesUnderTheThumbAndATallStackStaysInView) {
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].name);
        Load(i);
        // The arena is the platform and the walls around it.
        glm::vec2 halfArena = glm::vec2(levels[i].platform.width, levels[i].platform.length) * 0.5f;
        for (const game::LevelFile::Wall& wall : levels[i].walls) {
            halfArena = glm::max(halfArena, glm::abs(glm::vec2(wall.position.x, wall.position.z)) +
                                                glm::vec2(wall.size.x, wall.size.z) * 0.5f);
        }
        for (const float across : {0.2f, 0.5f, 0.8f}) {
            const glm::vec3 ground = GroundAt({across, THUMB_HEIGHT});
            EXPECT_LE(std::abs(ground.x), halfArena.x) << "at " << across;
            EXPECT_LE(std::abs(ground.z), halfArena.y) << "at " << across;
        }
        const glm::vec3 feet = level.player.root->GetNode().Position();
        const float player = level.camera->WorldToScreenPoint(feet).y / NineBySixteenHeight();
        // Above the joystick, which a thumb at a quarter of the screen's height draws around it.
        EXPECT_GT(player, THUMB_HEIGHT + 0.1f);
        EXPECT_LT(player, 0.45f);
        const float startWidth = glm::distance(GroundAt({0.0f, player}), GroundAt({1.0f, player}));

        // Every level pulls back as the stack grows, and raises the view with the player.
        ASSERT_TRUE(level.cameraController);
        game::BrickManager& stack = *level.player.brickManager;
        eng::Node& model = *stack.Player();
        model.SetLocalPosition(
            {0.0f, game::LocalPositionCalculator::Instance().GetUpwardPosWithIndex(TALL_STACK).y, 0.0f});
        eng::OwnedEventTestPeer::Invoke(stack.onBrickCountChanged, TALL_STACK);
        Seconds(11.0);  // the pull-back's tween takes 10 s
        const glm::vec2 top = OnScreen(model.Position());
        const glm::vec2 base = OnScreen(feet);
        for (const glm::vec2& seen : {top, base}) {
            EXPECT_GT(seen.x, 0.1f);
            EXPECT_LT(seen.x, 0.9f);
            EXPECT_GT(seen.y, 0.1f);
            EXPECT_LT(seen.y, 0.9f);
        }
        const float baseHeight = base.y * static_cast<float>(eng::Screen::Height()) / NineBySixteenHeight();
        const float tallWidth = glm::distance(GroundAt({0.0f, baseHeight}), GroundAt({1.0f, baseHeight}));
        EXPECT_GT(tallWidth, startWidth * 1.1f);
        EXPECT_LT(tallWidth, std::max(levels[i].platform.width, levels[i].platform.length) * 1.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelFramingTest,
                         ::testing::Values(Phone{"Tall16", {1080, 1920}}, Phone{"Taller19", {1080, 2340}}),
                         [](const auto& phone) { return std::string(phone.param.name); });

}  // namespace
