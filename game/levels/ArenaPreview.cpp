/*
 * Builds a single demo scene in which four characters circle on fixed loops among scattered
 * bricks. BuildList creates the kit and its identities once and returns a builder that shares
 * them; running the builder assembles the level, lighting, walls, HUD and characters. Two
 * components then take over: BrickScatter lays out the bricks when it starts, and PreviewDirector
 * moves the characters and refreshes their counts on each update. One index ties a character's
 * name, colour, identity and loop together across all of these steps.
 */
#include "game/levels/ArenaPreview.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickManager.h"
#include "game/characters/PlayerDataSo.h"
#include "game/flow/TinyLevel.h"
#include "game/flow/UiItem.h"
#include "game/foundation/Pool.h"
#include "game/foundation/PoolManager.h"
#include "game/levels/ArenaKit.h"

namespace game {
namespace {

// Index 0 is the player. The order has to match LOOP_CENTRES and IdentityColors.
constexpr const char* NAMES[ArenaPreview::CHARACTER_COUNT] = {"You", "Ruby", "Moss", "Sunny"};
constexpr glm::vec2 PLATFORM_SIZE{12.0f, 18.0f};
constexpr float WALL_HEIGHT = 0.8f;
constexpr float WALL_THICKNESS = 0.4f;
// Loop centres lie 4.6 apart along X, twice this radius, so neighbouring loops just touch at x =
// 0. The outermost point, x = 4.6, stays clear of the wall's inner face at 5.8.
constexpr float LOOP_RADIUS = 2.3f;
constexpr float RUN_SPEED = 2.4f;  // world units per second along the loop
constexpr int BRICKS_PER_CHARACTER = 14;
constexpr glm::vec2 CANVAS_SIZE{1080.0f, 1920.0f};
constexpr float COUNT_WORLD_PER_UNIT = 0.01f;  // world units per canvas unit of the floating counts

// Where each character's loop is centred.
constexpr glm::vec3 LOOP_CENTRES[ArenaPreview::CHARACTER_COUNT] = {
    {-2.3f, 0.0f, -3.2f}, {2.3f, 0.0f, -3.2f}, {-2.3f, 0.0f, 2.8f}, {2.3f, 0.0f, 2.8f}};

// The phase is an angle in radians around the loop's centre. It keeps growing and is not wrapped,
// since sine and cosine repeat by themselves.
struct Runner {
    ArenaKit::Character character;
    glm::vec3 centre;
    float phase;
    eng::Ref<eng::Text> row;    // the leaderboard row
    eng::Ref<eng::Text> count;  // floating over the character
};

// Runs every character round its loop, its animation running, and keeps the leaderboard and
// the floating counts up to date.
class PreviewDirector : public eng::Component {
public:
    std::vector<Runner> runners;

protected:
    void OnUpdate() override {
        const float dt = eng::Time::DeltaTime();
        const eng::Ref<eng::Camera> camera = eng::Camera::Main();
        for (Runner& runner : runners) {
            // The brick manager, the model and the floating count were built beneath the root, so
            // this one check stands for them as well. The leaderboard row of a vanished character
            // keeps its last text.
            if (!runner.character.root)
                continue;
            // Distance divided by radius gives the angle: 2.4 / 2.3 is about 1.04 radians per
            // second, or one lap in roughly 6 seconds.
            runner.phase += dt * RUN_SPEED / LOOP_RADIUS;
            // A unit vector, so it serves twice: scaled by the radius it gives the position, and
            // its derivative (-sin, 0, cos) gives a heading that needs no normalising. At phase 0
            // the character stands on the +X side and faces +Z.
            const glm::vec3 offset(std::cos(runner.phase), 0.0f, std::sin(runner.phase));
            eng::Node& node = runner.character.root->GetNode();
            node.SetPosition(runner.centre + offset * LOOP_RADIUS);
            // Counter-clockwise seen from above: the heading is the loop's tangent.
            node.SetForward({-offset.z, 0.0f, offset.x});
            if (const eng::Ref<eng::Animator> animator =
                    runner.character.model->GetComponent<eng::Animator>())
                animator->SetBool("run", true);
            const int bricks = runner.character.brickManager->CurrentBrickCount();
            const std::string name = runner.character.brickManager->PlayerDataSo()->playerName;
            // Same layout as the row's starting text in BuildArena, so the first update does not
            // shift it.
            runner.row->SetText(std::to_string(bricks) + "  " + name);
            runner.count->SetText(std::to_string(bricks));
            // Counts face the screen whichever way their character runs.
            if (camera)
                runner.count->GetNode().SetRotation(camera->GetNode().Rotation());
        }
    }
};

// The returned reference points at a heap object: it survives further additions to the list and
// ends when the list is cleared.
eng::Material& KeepMaterial(std::vector<std::unique_ptr<eng::Material>>& owned, glm::vec4 color,
                            float smoothness) {
    owned.push_back(std::make_unique<eng::Material>());
    owned.back()->SetBaseColor(color);
    owned.back()->Properties().SetFloat(eng::Material::SMOOTHNESS, smoothness);
    return *owned.back();
}

// The position is in world space, even with a parent, while the size is a local scale. A parent
// must therefore be unscaled for the box to get the size asked for. No collider is added.
eng::SceneObject& AddBox(eng::Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size,
                         eng::Material& material, eng::Node* parent = nullptr) {
    eng::SceneObject& object = scene.CreateObject(name, parent);
    object.GetNode().SetPosition(position);
    object.GetNode().SetLocalScale(size);
    object.AddComponent<eng::MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// Both anchors are the same point, so the element keeps its size when the parent's changes, and
// the position is an offset from that point.
eng::RectTransform& AddElement(eng::Scene& scene, const std::string& name, eng::Node& parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    eng::SceneObject& object = scene.CreateObject(name, &parent);
    eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

eng::Text& AddLabel(eng::Scene& scene, const std::string& name, eng::Node& parent, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, const std::string& text, int fontSize,
                    eng::Text::Alignment alignment = eng::Text::Alignment::MiddleCenter) {
    eng::RectTransform& rect = AddElement(scene, name, parent, anchor, position, size);
    eng::Text& label = rect.GetSceneObject().AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    // Keeps labels from catching presses, such as the one that lies over the start button.
    label.SetRaycastTarget(false);
    return label;
}

// Members are destroyed in reverse order, so the identity references go before the kit that owns
// the identities.
struct PreviewKit {
    ArenaKit kit;
    std::vector<eng::Ref<PlayerDataSo>> identities;
    std::vector<std::unique_ptr<eng::Material>> materials;  // the scene's own; rebuilt per load
};

// TinyLevel comes first: the game manager, main camera, start screen and start button used below
// are all taken from it.
void BuildArena(eng::Scene& scene, PreviewKit& preview) {
    // Keeps repeated loads from piling up materials. The sky material of the previous load goes
    // too, and is replaced further down.
    preview.materials.clear();
    TinyLevel level = TinyLevel::Build(scene, TinyLevel::Settings{.matchSeconds = 60.0f});
    preview.kit.BuildServices(scene, *level.gameManager);

    eng::Ref<eng::Camera> camera = scene.FindObjectByName("Main Camera")->GetComponent<eng::Camera>();
    camera->fieldOfViewDegrees = 55.0f;
    camera->GetNode().SetPosition({0.0f, 15.0f, -15.5f});
    camera->GetNode().LookAt(glm::vec3(0.0f, 0.0f, -0.5f));

    eng::SceneObject& sun = scene.CreateObject("Sun");
    sun.GetNode().SetEulerAngles({55.0f, -35.0f, 0.0f});
    sun.AddComponent<eng::Light>().intensity = 0.95f;
    eng::Material& sky = KeepMaterial(preview.materials, {0.30f, 0.55f, 0.95f, 1.0f}, 0.0f);
    sky.Properties().SetColor(eng::RenderSettings::SKY_COLOR, {0.22f, 0.48f, 0.92f, 1.0f});
    sky.Properties().SetColor(eng::RenderSettings::HORIZON_COLOR, {0.80f, 0.88f, 0.98f, 1.0f});
    sky.Properties().SetColor(eng::RenderSettings::GROUND_COLOR, {0.55f, 0.60f, 0.70f, 1.0f});
    eng::RenderSettings::SetSkyMaterial(sky);
    eng::RenderSettings::SetFogEnabled(true);
    // Equal to the horizon colour, so distant objects fade into the sky without a visible edge.
    eng::RenderSettings::SetFogColor({0.80f, 0.88f, 0.98f, 1.0f});
    eng::RenderSettings::SetFogDensity(0.012f);

    eng::Material& floor = KeepMaterial(preview.materials, {0.22f, 0.46f, 0.60f, 1.0f}, 0.15f);
    eng::Material& rim = KeepMaterial(preview.materials, {0.45f, 0.40f, 0.75f, 1.0f}, 0.3f);
    // With a thickness of 0.5 and its centre at -0.25, the floor's top lies at y = 0, the height
    // at which characters stand.
    AddBox(scene, "Platform", {0.0f, -0.25f, 0.0f}, {PLATFORM_SIZE.x, 0.5f, PLATFORM_SIZE.y}, floor);
    const glm::vec2 half = PLATFORM_SIZE * 0.5f;
    // Walls are centred on the platform's edges: with half.y = 9 and a thickness of 0.4, the far
    // one spans z from 8.8 to 9.2. Raising them by half their height puts their feet at y = 0.
    const struct {
        glm::vec3 position;
        glm::vec3 size;
    } walls[] = {
        {{0.0f, WALL_HEIGHT * 0.5f, half.y}, {PLATFORM_SIZE.x, WALL_HEIGHT, WALL_THICKNESS}},
        {{0.0f, WALL_HEIGHT * 0.5f, -half.y}, {PLATFORM_SIZE.x, WALL_HEIGHT, WALL_THICKNESS}},
        {{half.x, WALL_HEIGHT * 0.5f, 0.0f}, {WALL_THICKNESS, WALL_HEIGHT, PLATFORM_SIZE.y}},
        {{-half.x, WALL_HEIGHT * 0.5f, 0.0f}, {WALL_THICKNESS, WALL_HEIGHT, PLATFORM_SIZE.y}},
    };
    for (const auto& wall : walls) {
        // BuildWall supplies just the collider. The visible box goes on a child, so its scale
        // leaves the wall object alone.
        eng::SceneObject& object = preview.kit.BuildWall(scene, wall.position, wall.size, "WallAi");
        AddBox(scene, "Mesh", wall.position, wall.size, rim, &object.GetNode());
    }

    eng::SceneObject& canvasObject = scene.CreateObject("HudCanvas");
    eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
    canvas.SetReferenceResolution(CANVAS_SIZE);
    canvas.SetSortOrder(1);
    eng::Node& hud = canvasObject.GetNode();
    // Anchored to the top left corner. With a central pivot, 320 by 300 units around (190, -190)
    // leave margins of 30 at the side and 40 at the top.
    eng::RectTransform& board =
        AddElement(scene, "LeaderBoard", hud, {0.0f, 1.0f}, {190.0f, -190.0f}, {320.0f, 300.0f});
    eng::Image& boardBack = board.GetSceneObject().AddComponent<eng::Image>();
    boardBack.SetColor({0.05f, 0.05f, 0.12f, 0.45f});
    boardBack.SetSprite("RoundedPanel");
    boardBack.SetRaycastTarget(false);

    eng::Node& startScreen = level.screens.front()->GetNode();
    AddLabel(scene, "Hint", startScreen, {0.5f, 0.0f}, {0.0f, 420.0f}, {900.0f, 90.0f},
             "hold and drag to run", 56);
    AddLabel(scene, "StartLabel", level.startButton->GetNode(), {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 120.0f},
             "PLAY", 60);
    level.startButton->GetSceneObject().GetComponent<eng::Image>()->SetColor({1.0f, 0.55f, 0.1f, 1.0f});

    PreviewDirector& director = scene.CreateObject("PreviewDirector").AddComponent<PreviewDirector>();
    const std::array<glm::vec4, ArenaPreview::CHARACTER_COUNT>& colors = ArenaPreview::IdentityColors();
    for (int i = 0; i < ArenaPreview::CHARACTER_COUNT; ++i) {
        const glm::vec3 centre = LOOP_CENTRES[i];
        // Starts are a quarter turn apart: 0, 90, 180 and 270 degrees. The position below uses the
        // director's own formula, so the first update carries on from it without a jump.
        const float phase = glm::half_pi<float>() * static_cast<float>(i);
        // Neither a speed nor a pilot is given: the rivals are plain CharacterBase objects, and
        // the movement comes from the director.
        ArenaKit::Character character = preview.kit.BuildCharacter(
            scene, {.name = NAMES[i],
                    .identity = preview.identities[static_cast<size_t>(i)],
                    .isPlayer = i == 0,
                    .position = centre + glm::vec3(std::cos(phase), 0.0f, std::sin(phase)) * LOOP_RADIUS});

        // Rows step down from the board's middle: 100, 42, -16 and -74, all within its half height
        // of 150.
        const float rowY = 100.0f - 58.0f * static_cast<float>(i);
        eng::RectTransform& mark =
            AddElement(scene, "Mark", board.GetNode(), {0.0f, 0.5f}, {36.0f, rowY}, {30.0f, 30.0f});
        eng::Image& markImage = mark.GetSceneObject().AddComponent<eng::Image>();
        markImage.SetColor(colors[static_cast<size_t>(i)]);
        markImage.SetSprite("Circle");
        eng::Text& row =
            AddLabel(scene, "Row", board.GetNode(), {0.0f, 0.5f}, {180.0f, rowY}, {240.0f, 50.0f},
                     std::string("0  ") + NAMES[i], 36, eng::Text::Alignment::MiddleLeft);
        row.SetColor({1.0f, 1.0f, 1.0f, 1.0f});

        // As a child of the model, the count travels with the character. At 1.9 it floats above
        // the head, whose top is at 1.42.
        eng::SceneObject& countObject = scene.CreateObject("Count", &character.model->GetNode());
        countObject.AddComponent<eng::Canvas>().SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
        countObject.AddComponent<eng::RectTransform>().SetSizeDelta({120.0f, 50.0f});
        countObject.GetNode().SetLocalPosition({0.0f, 1.9f, 0.0f});
        // Turns the 120 by 50 rectangle into 1.2 by 0.5 world units.
        countObject.GetNode().SetLocalScale(glm::vec3(COUNT_WORLD_PER_UNIT));
        eng::Text& count = countObject.AddComponent<eng::Text>();
        count.SetFontSize(44);
        count.SetAlignment(eng::Text::Alignment::MiddleCenter);
        count.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        count.SetText("0");

        director.runners.push_back({character, centre, phase, row, count});
    }
}

// Scatters each character's bricks along its loop, once the pools stand.
class BrickScatter : public eng::Component {
public:
    // Entry i uses loop i, so there may be no more entries than LOOP_CENTRES has.
    std::vector<eng::Ref<PlayerDataSo>> identities;

protected:
    // Pulls 4 x 14 = 56 bricks, well within the 256 that the kit's default settings prepare.
    void OnStart() override {
        for (size_t i = 0; i < identities.size(); ++i) {
            for (int b = 0; b < BRICKS_PER_CHARACTER; ++b) {
                // Bricks are 360 / 14, about 25.7 degrees, apart. The added half step puts the
                // first one about 12.9 degrees ahead of the character's starting point, so none
                // lies right beneath it.
                const float angle =
                    glm::two_pi<float>() * (static_cast<float>(b) + 0.5f) / BRICKS_PER_CHARACTER +
                    glm::half_pi<float>() * static_cast<float>(i);
                const glm::vec3 at =
                    LOOP_CENTRES[i] + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * LOOP_RADIUS;
                const eng::Ref<Brick> brick = PoolManager::Instance().brickPool->pool.Pull<Brick>();
                brick->InsertData(identities[i]);
                brick->MakeCollectable();
                // Raised by half the brick's height, 0.11, so it rests on the floor.
                brick->GetNode().SetPosition(at + glm::vec3(0.0f, ArenaKit::BRICK_SIZE.y * 0.5f, 0.0f));
                // A yaw of minus the angle turns the brick's local X axis, its long side, to point
                // outwards from the loop's centre.
                brick->GetNode().SetEulerAngles({0.0f, glm::degrees(-angle), 0.0f});
            }
        }
    }
};

}  // namespace

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const std::array<glm::vec4, ArenaPreview::CHARACTER_COUNT>& ArenaPreview::IdentityColors() {
    static const std::array<glm::vec4, CHARACTER_COUNT> colors{{{0.95f, 0.22f, 0.20f, 1.0f},
                                                                {0.20f, 0.45f, 0.95f, 1.0f},
                                                                {0.10f, 0.72f, 0.20f, 1.0f},
                                                                {0.98f, 0.80f, 0.10f, 1.0f}}};
    return colors;
}

// The builder captures the shared pointer by value, which keeps the kit alive as long as some copy
// of the builder exists. The builder therefore has to be kept for as long as the scene it made.
std::vector<eng::SceneBuilder> ArenaPreview::BuildList() {
    auto preview = std::make_shared<PreviewKit>();
    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        // Gives the identities layers 8 to 11, one each, clear of layers 0, 1 and 2 that the kit
        // uses for bricks, ragdolls and characters.
        preview->identities.push_back(
            preview->kit.AddIdentity(NAMES[i], IdentityColors()[static_cast<size_t>(i)], 8 + i));
    }
    return {{"ArenaPreview", [preview](eng::Scene& scene) {
                 BuildArena(scene, *preview);
                 scene.CreateObject("BrickScatter").AddComponent<BrickScatter>().identities =
                     preview->identities;
             }}};
}

}  // namespace game
