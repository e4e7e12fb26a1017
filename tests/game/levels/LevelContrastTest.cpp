// Every shipped level draws its floor and walls in colours a player tells apart from every
// identity's bricks and characters, as the renderer shades them (light, ambient and fog at the
// start of a match, seen from the camera), not as the file writes them.
//
// The measure is the OKLab colour difference: the Euclidean distance between two colours in
// OKLab, whose lightness runs from 0 (black) to 1 (white). Two colours a hair apart measure
// about 0.02; a red brick on the salmon a dark red floor is washed to measures under 0.1.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceShading.h"
#include "game/actors/PlayerDataSo.h"
#include "game/bricks/BrickManager.h"
#include "game/flow/LevelManager.h"
#include "game/levels/ArenaKit.h"
#include "game/levels/LevelBuilder.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/HeadlessTest.h"

namespace {

using eng::SurfaceShading;

// Well clear of the look-alike pairs: six times the difference a player just notices.
constexpr float LEAST_DIFFERENCE = 0.15f;

// The screen's encoded colour, read as sRGB, in OKLab.
glm::vec3 OkLab(glm::vec3 encoded) {
    glm::vec3 linear;
    for (int i = 0; i < 3; ++i) {
        const float c = std::clamp(encoded[i], 0.0f, 1.0f);
        linear[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    const glm::vec3 lms{0.4122214708f * linear.x + 0.5363325363f * linear.y + 0.0514459929f * linear.z,
                        0.2119034982f * linear.x + 0.6806995451f * linear.y + 0.1073969566f * linear.z,
                        0.0883024619f * linear.x + 0.2817188376f * linear.y + 0.6299787005f * linear.z};
    const glm::vec3 root{std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)};
    return {0.2104542553f * root.x + 0.7936177850f * root.y - 0.0040720468f * root.z,
            1.9779984951f * root.x - 2.4285922050f * root.y + 0.4505937099f * root.z,
            0.0259040371f * root.x + 0.7827717662f * root.y - 0.8086757660f * root.z};
}

float OkLabDifference(glm::vec3 a, glm::vec3 b) {
    return glm::distance(OkLab(a), OkLab(b));
}

TEST(OkLabDifferenceTest, MatchesTheScalesEnds) {
    EXPECT_NEAR(OkLab({1, 1, 1}).x, 1.0f, 1e-3f);
    EXPECT_NEAR(OkLabDifference({0, 0, 0}, {1, 1, 1}), 1.0f, 1e-3f);
    EXPECT_NEAR(OkLabDifference({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 0.0f, 1e-6f);
}

// A drawn pair: what an identity is seen against.
struct Pair {
    std::string identity;
    std::string background;
    float difference = 0.0f;
};

class LevelContrastTest : public test::HeadlessTest {
protected:
    // The pair of least difference of level `index` (0 = the first level file).
    static Pair WorstPair(std::vector<game::LevelFile> levels, size_t index) {
        const game::LevelFile file = levels.at(index);
        game::LevelScene level;
        eng::SceneManager::SetBuildList(game::LevelBuilder::BuildList(
            std::move(levels), [&level](const game::LevelScene& built) { level = built; }));
        eng::SceneManager::LoadSceneImmediate(static_cast<int>(index) +
                                              game::LevelManager::FIRST_LEVEL_BUILD_INDEX);
        Frames(2);  // the camera takes its place behind the player

        eng::Scene& scene = eng::SceneManager::ActiveScene();
        const eng::Light* light = nullptr;
        for (const eng::Ref<eng::Light>& found : scene.FindObjectsOfType<eng::Light>())
            light = found.Get();
        const SurfaceShading::Lighting lighting = SurfaceShading::SceneLighting(light);
        const glm::vec3 eye = level.camera->GetNode().Position();
        // A brick's or a character's side as the camera sees it, and every top.
        glm::vec3 towardsEye = level.camera->GetNode().Forward() * -1.0f;
        towardsEye.y = 0.0f;
        towardsEye = glm::normalize(towardsEye);
        const glm::vec3 up{0.0f, 1.0f, 0.0f};

        struct Background {
            std::string name;
            SurfaceShading::Surface surface;
            std::vector<std::pair<glm::vec3, glm::vec3>>
                faces;  // points on it seen on screen, with their normal
        };
        const auto onScreen = [&level](glm::vec3 point) {
            const glm::vec3 screen = level.camera->WorldToScreenPoint(point);
            return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
                   screen.x <= static_cast<float>(eng::Screen::Width()) &&
                   screen.y <= static_cast<float>(eng::Screen::Height());
        };
        std::vector<Background> backgrounds;
        for (const eng::Ref<eng::MeshRenderer>& renderer : scene.FindObjectsOfType<eng::MeshRenderer>()) {
            const eng::Ref<eng::Material> material = renderer->SharedMaterial();
            if (!material)
                continue;
            const std::string& name = material->Name();
            if (name != "Floor" && name.rfind("Wall", 0) != 0)
                continue;
            const eng::Node& node = renderer->GetNode();
            const glm::vec3 centre = node.Position();
            const glm::vec3 half = node.LossyScale() * 0.5f;
            Background background{name, SurfaceShading::SurfaceOf(*renderer), {}};
            // Its top, and the side that faces the camera.
            const glm::vec3 side = std::abs(towardsEye.x) > std::abs(towardsEye.z)
                                       ? glm::vec3(towardsEye.x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f)
                                       : glm::vec3(0.0f, 0.0f, towardsEye.z > 0.0f ? 1.0f : -1.0f);
            constexpr int STEPS = 12;
            for (int i = 0; i <= STEPS; ++i) {
                for (int j = 0; j <= STEPS; ++j) {
                    const float u = 2.0f * static_cast<float>(i) / STEPS - 1.0f;
                    const float v = 2.0f * static_cast<float>(j) / STEPS - 1.0f;
                    const glm::vec3 top = centre + glm::vec3(u * half.x, half.y, v * half.z);
                    if (onScreen(top))
                        background.faces.emplace_back(top, up);
                    const glm::vec3 across = glm::vec3(1.0f) - glm::abs(side) - up;
                    const glm::vec3 face = centre + side * half + across * half * u + up * half * v;
                    if (onScreen(face))
                        background.faces.emplace_back(face, side);
                }
            }
            if (!background.faces.empty())
                backgrounds.push_back(background);
        }
        EXPECT_FALSE(backgrounds.empty());
        std::vector<game::ArenaKit::Character> characters = level.rivals;
        characters.push_back(level.player);
        Pair worst{"", "", 1e9f};
        for (const game::ArenaKit::Character& character : characters) {
            const game::PlayerDataSo& identity = *character.brickManager->PlayerDataSo();
            SurfaceShading::Surface own;
            for (const eng::Ref<eng::MeshRenderer>& part :
                 character.model->GetComponentsInChildren<eng::MeshRenderer>()) {
                if (part->SharedMaterial() == identity.brickMat)
                    own = SurfaceShading::SurfaceOf(*part);
            }
            EXPECT_EQ(glm::vec3(own.baseColor), glm::vec3(identity.playerColor)) << identity.playerName;
            for (const Background& background : backgrounds) {
                for (const auto& [point, facing] : background.faces) {
                    const glm::vec3 behind =
                        SurfaceShading::DrawnColor(background.surface, point, facing, eye, lighting);
                    for (const glm::vec3& normal : {up, towardsEye}) {
                        const float difference = OkLabDifference(
                            SurfaceShading::DrawnColor(own, point, normal, eye, lighting), behind);
                        if (difference < worst.difference)
                            worst = {identity.playerName, background.name, difference};
                    }
                }
            }
        }
        return worst;
    }
};

TEST_F(LevelContrastTest, EveryIdentityStandsOutFromEveryFloorAndWallAsDrawn) {
    const std::vector<game::LevelFile> levels =
        game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    for (size_t i = 0; i < levels.size(); ++i) {
        const Pair worst = WorstPair(levels, i);
        EXPECT_GE(worst.difference, LEAST_DIFFERENCE)
            << levels[i].name << ": " << worst.identity << " on " << worst.background;
    }
}

TEST_F(LevelContrastTest, AFloorTheLightWashesToAnIdentitysColourIsCaught) {
    std::vector<game::LevelFile> levels = game::LevelLoader::LoadFolder(game::LevelLoader::DefaultFolder());
    const auto ring = std::find_if(levels.begin(), levels.end(),
                                   [](const game::LevelFile& level) { return level.name == "Giants' Ring"; });
    ASSERT_NE(ring, levels.end());
    // A dark red floor, as the level once had: drawn, it is the salmon of the red bricks.
    ring->platform.color = {0.45f, 0.22f, 0.2f, 1.0f};
    const Pair worst = WorstPair(levels, static_cast<size_t>(ring - levels.begin()));
    EXPECT_LT(worst.difference, LEAST_DIFFERENCE);
    EXPECT_EQ(worst.identity, "Red");
    EXPECT_EQ(worst.background, "Floor");
}

}  // namespace
