// Whole matches in a code-built arena, headless: the player steered by a scripted thumb on the
// on-screen stick, five rivals by their pilots, bricks from two creators, a 60 s match timer.
// After every frame the match's invariants must hold; a seed's match is the same every time.
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedThumb.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bricks/Brick.h"
#include "game/bricks/BrickManager.h"
#include "game/bricks/RandomBrickCreator.h"
#include "game/bricks/RandomPointGeneratorOnRectangularArea.h"
#include "game/bricks/WinLoseManager.h"
#include "game/characters/PlayerLogic.h"
#include "game/controls/RotateWithJoyStick.h"
#include "game/flow/GameManager.h"
#include "game/foundation/Defs.h"
#include "game/levels/ArenaKit.h"
#include "harness/MatchInvariants.h"
#include "harness/TinyLevel.h"
#include "tests/game/bricks/LeaderBoardTest.h"
#include "tests/support/HeadlessTest.h"

namespace {

constexpr float MATCH_SECONDS = 60.0f;
constexpr glm::vec2 PLATFORM_SIZE{16.0f, 20.0f};
constexpr float WALL_MARGIN = 0.6f;  // walls stand this far outside the platform's borders
constexpr int RIVAL_COUNT = 5;
constexpr const char* NAMES[RIVAL_COUNT + 1] = {"Red", "Blue", "Green", "Yellow", "Purple", "Orange"};
constexpr glm::vec4 COLORS[RIVAL_COUNT + 1] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f},
                                               {0.2f, 0.8f, 0.3f, 1.0f}, {0.95f, 0.85f, 0.1f, 1.0f},
                                               {0.6f, 0.3f, 0.8f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f}};
constexpr glm::vec2 THUMB_AT{540.0f, 380.0f};  // pixels: on the stick's area, clear of the buttons

// One run's story: every count change and knock-out, by frame, then how it ended.
struct Outcome {
    std::vector<std::string> events;
    std::vector<int> finalCounts;
    bool operator==(const Outcome&) const = default;
};

class WholeMatchTest : public test::HeadlessTest {
protected:
    void Build(uint32_t seed) {
        eng::Engine::Reset();
        eng::Screen::SetSize(1080, 1920);
        eng::Random::InitState(seed);
        _invariants = std::make_unique<game::MatchInvariants>();
        _outcome = {};
        _decided.clear();
        _topBefore = nullptr;
        _characters.clear();
        _kit = std::make_unique<game::ArenaKit>();
        std::vector<eng::Ref<game::PlayerDataSo>> identities;
        for (int i = 0; i <= RIVAL_COUNT; ++i)
            identities.push_back(_kit->AddIdentity(NAMES[i], COLORS[i], 8 + i));

        LoadScene([&](eng::Scene& scene) {
            _level = game::TinyLevel::Build(scene, {.matchSeconds = MATCH_SECONDS});
            _kit->BuildServices(scene, *_level.gameManager);
            const eng::Ref<game::PlatformBorderCalculator> borders =
                _kit->BuildPlatform(scene, *_level.gameManager, PLATFORM_SIZE);
            BuildWalls(scene);
            BuildCreators(scene, identities);
            eng::FloatingJoystick& joystick = BuildJoystick(scene);

            for (int i = 0; i <= RIVAL_COUNT; ++i) {
                const float angle = glm::two_pi<float>() * static_cast<float>(i) / (RIVAL_COUNT + 1);
                const glm::vec3 at = glm::vec3(std::sin(angle) * 5.0f, 0.0f, std::cos(angle) * 6.0f);
                game::ArenaKit::CharacterSettings settings{.name = NAMES[i],
                                                           .identity = identities[static_cast<size_t>(i)],
                                                           .isPlayer = i == 0,
                                                           .position = at,
                                                           .yawDegrees = glm::degrees(angle) + 180.0f,
                                                           .speed = i == 0 ? 4.0f : 3.6f,
                                                           .turnSpeed = 5.0f};
                if (i > 0) {
                    game::ArenaKit::PilotSettings pilot;
                    pilot.borders = borders;
                    pilot.aggression = 4.0f + static_cast<float>(i);
                    pilot.firstAttackBrickCount = {4.0f, 8.0f};
                    pilot.decisionSeconds = 4.0f;
                    pilot.routeJitter = 0.8f;
                    pilot.searchBuffer = 16;
                    settings.pilot = pilot;
                }
                _characters.push_back(_kit->BuildCharacter(scene, settings));
            }
            AddPlayerSteering(scene, _characters.front(), joystick);
            std::vector<eng::Ref<game::BrickManager>> rows;
            for (const auto& character : _characters)
                rows.push_back(character.brickManager);
            _parts = test::BuildOutcome(scene, rows, {}, _level.matchTimer, _characters.front().brickManager);
        });
        _invariants->WatchLeaderBoard(_parts.board);
        for (size_t i = 0; i < _characters.size(); ++i) {
            const game::ArenaKit::Character& character = _characters[i];
            _invariants->Watch(character.brickManager, character.root);
            character.brickManager->onBrickCountChanged.Add(
                [this, i](int count) { Record(std::string(NAMES[i]) + " " + std::to_string(count)); });
            character.brickManager->onKilled.Add([this, i] { Record(std::string(NAMES[i]) + " out"); });
        }
    }

    void BuildWalls(eng::Scene& scene) const {
        const glm::vec2 half = PLATFORM_SIZE * 0.5f + WALL_MARGIN;
        const float thickness = 0.5f;
        _kit->BuildWall(scene, {0.0f, 0.5f, half.y + thickness * 0.5f}, {half.x * 2.0f, 1.0f, thickness},
                        game::Defs::TAG_WALL_PLAYER);
        _kit->BuildWall(scene, {0.0f, 0.5f, -half.y - thickness * 0.5f}, {half.x * 2.0f, 1.0f, thickness},
                        game::Defs::TAG_WALL_PLAYER);
        _kit->BuildWall(scene, {half.x + thickness * 0.5f, 0.5f, 0.0f}, {thickness, 1.0f, half.y * 2.0f},
                        game::Defs::TAG_WALL_PLAYER);
        _kit->BuildWall(scene, {-half.x - thickness * 0.5f, 0.5f, 0.0f}, {thickness, 1.0f, half.y * 2.0f},
                        game::Defs::TAG_WALL_PLAYER);
    }

    // One creator hands out the identities in turn, the other at random, over the platform.
    static void BuildCreators(eng::Scene& scene,
                              const std::vector<eng::Ref<game::PlayerDataSo>>& identities) {
        const float periods[] = {0.18f, 0.3f};
        for (int i = 0; i < 2; ++i) {
            eng::SceneObject& object = scene.CreateObject("RandomBrickCreator");
            auto& area = object.AddComponent<game::RandomPointGeneratorOnRectangularArea>();
            area.SetHorizontalLength(PLATFORM_SIZE.x - 1.0f);
            area.SetVerticalLength(PLATFORM_SIZE.y - 1.0f);
            auto& timer = object.AddComponent<game::BaseBrickCreatorWithTimer::Timer>();
            timer.SetTimerVariables({.timerValue = periods[i], .isRepeating = true, .restartManually = true});
            auto& creator = object.AddComponent<game::RandomBrickCreator>();
            creator.SetTimer(timer);
            creator.SetPlayerDataSo(identities);
            creator.SetCreateRandomBrick(i == 1);
        }
    }

    // The stick covers the lower third of the screen, below the start button.
    static eng::FloatingJoystick& BuildJoystick(eng::Scene& scene) {
        eng::SceneObject& canvasObject = scene.CreateObject("JoystickCanvas");
        canvasObject.AddComponent<eng::RectTransform>();
        eng::Canvas& canvas = canvasObject.AddComponent<eng::Canvas>();
        canvas.SetScaleMode(eng::Canvas::ScaleMode::ConstantPixelSize);
        canvas.SetSortOrder(2);
        auto element = [&](eng::Node& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 size) -> eng::RectTransform& {
            eng::SceneObject& object = scene.CreateObject(name, &parent);
            eng::RectTransform& rect = object.AddComponent<eng::RectTransform>();
            rect.SetAnchorMin(anchorMin);
            rect.SetAnchorMax(anchorMax);
            rect.SetSizeDelta(size);
            object.AddComponent<eng::Image>();
            return rect;
        };
        eng::RectTransform& area =
            element(canvasObject.GetNode(), "JoystickArea", {0.0f, 0.0f}, {1.0f, 0.33f}, {0, 0});
        eng::RectTransform& background = element(area.GetNode(), "Background", {0, 0}, {0, 0}, {200, 200});
        eng::RectTransform& handle =
            element(background.GetNode(), "Handle", {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        eng::FloatingJoystick& joystick = area.GetSceneObject().AddComponent<eng::FloatingJoystick>();
        joystick.SetBackground(background);
        joystick.SetHandle(handle);
        return joystick;
    }

    static void AddPlayerSteering(eng::Scene&, const game::ArenaKit::Character& player,
                                  eng::FloatingJoystick& joystick) {
        eng::SceneObject& root = *player.root;
        auto& steering = root.AddComponent<game::RotateWithJoyStick>();
        steering.SetJoystick(joystick);
        steering.SetTurnSpeed(glm::radians(220.0f));
        auto& wallTurn = root.AddComponent<game::PlayerLogic>();
        wallTurn.SetBrickManager(player.brickManager);
        wallTurn.SetRotateWithJoyStick(steering);
        wallTurn.SetRotateToGivenPos(player.rotateToGivenPos);
    }

    // The match is decided once, by the first of: the player's knock-out (lost), one ranked row
    // left (won by that character), the timer's end (won if the player's row tops the board as
    // the timer read it); the panel it shows then stays.
    void CheckOutcome() {
        const std::string panel = test::Panel(_parts);
        ASSERT_NE(panel, "both");
        if (_decided.empty() && panel != "none") {
            _decided = panel;
            Record("panel " + panel);
            const game::BrickManager& player = *_characters.front().brickManager;
            std::string expected;
            if (_invariants->IsKnockedOut(player)) {
                expected = "lose";
            } else if (_parts.board->Members().size() == 1) {
                expected = "win";
            } else {
                ASSERT_EQ(InfosContaining("TIMER ENDED"), 1) << "a panel before the match was decided";
                expected = _topBefore == &player ? "win" : "lose";
            }
            ASSERT_EQ(panel, expected);
        }
        ASSERT_EQ(panel, _decided.empty() ? "none" : _decided) << "the outcome panel changed";
        _topBefore = _invariants->BoardOrder().front();
    }

    void Record(const std::string& event) {
        _outcome.events.push_back(std::to_string(eng::Time::FrameCount()) + " " + event);
    }

    // The stick's push (screen right and up steer towards world +X and +Z) towards the nearest
    // brick the player may collect; with none about, the fallback angle.
    glm::vec2 TowardsNearestOwnBrick(float fallbackAngle) const {
        const game::BrickManager& player = *_characters.front().brickManager;
        const glm::vec3 at = _characters.front().root->GetNode().Position();
        glm::vec2 best{std::cos(fallbackAngle), std::sin(fallbackAngle)};
        float bestDistance = std::numeric_limits<float>::max();
        for (const auto& brick : eng::SceneManager::ActiveScene().FindObjectsOfType<game::Brick>(false)) {
            if (brick->PlayerDataSo() != player.PlayerDataSo() || !brick->Col()->Enabled())
                continue;
            const glm::vec3 offset = brick->GetNode().Position() - at;
            const glm::vec2 flat{offset.x, offset.z};
            if (glm::length(flat) > 1e-3f && glm::length(flat) < bestDistance) {
                bestDistance = glm::length(flat);
                best = glm::normalize(flat);
            }
        }
        return best;
    }

    // Plays the match as a person would: taps PLAY, puts a thumb on the stick (which also starts
    // the match) and keeps pushing it towards the nearest brick of the player's colour, lifting
    // it now and then, until the timer has ended and a second more has passed. Checks the invariants after
    // every frame.
    void Play(uint32_t seed, bool checked = true) {
        auto ownedScript = std::make_unique<eng::ScriptedInput>();
        eng::ScriptedInput& script = *ownedScript;
        eng::InputState::SetSource(std::move(ownedScript));
        script.MousePress(eng::ScriptedInput::At::Frame(0), game::TinyLevel::START_BUTTON_POINT)
            .MouseRelease(eng::ScriptedInput::At::Frame(1));
        Frames(3);
        eng::ScriptedThumb thumb(script, {.pressPosition = THUMB_AT, .reachPixels = 100.0f});
        std::mt19937 hand(seed);
        std::uniform_real_distribution<float> angle(0.0f, glm::two_pi<float>());
        std::uniform_int_distribution<int> pause(0, 9);
        int nextMove = 0;
        const int lastFrame = static_cast<int>((MATCH_SECONDS + 1.0f) * 60.0f) + 10;
        for (int frame = 0; frame < lastFrame; ++frame) {
            if (frame == nextMove) {
                if (thumb.IsDown() && pause(hand) == 0) {
                    thumb.Lift();
                    nextMove = frame + 20;
                } else {
                    thumb.Press();
                    thumb.Push(TowardsNearestOwnBrick(angle(hand)));
                    nextMove = frame + 12;
                }
            }
            Frames(1);
            if (checked) {
                ASSERT_THAT(_invariants->Check(), ::testing::IsEmpty());
            }
            CheckOutcome();
            if (HasFatalFailure())
                return;
        }
        for (const auto& character : _characters)
            _outcome.finalCounts.push_back(character.brickManager->CurrentBrickCount());
    }

    std::unique_ptr<game::ArenaKit> _kit;
    std::unique_ptr<game::MatchInvariants> _invariants;
    game::TinyLevel _level;
    std::vector<game::ArenaKit::Character> _characters;
    test::OutcomeParts _parts;
    std::string _decided;                            // the panel shown, once one is
    const game::BrickManager* _topBefore = nullptr;  // the top row as the last frame left it
    Outcome _outcome;
};

class WholeMatchSeedTest : public WholeMatchTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(WholeMatchSeedTest, AWholeMatchKeepsTheRulesEveryFrameAndEnds) {
    Build(GetParam());
    Play(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(_level.gameManager->isGameStarted);
    EXPECT_EQ(InfosContaining("TIMER ENDED"), 1);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    EXPECT_NE(_decided, "");  // it ended in a panel
    // The match must have exercised what it checks: collections, and rivals that chased.
    int collected = 0;
    for (const auto& character : _characters)
        collected += character.brickManager->CurrentBrickCount();
    EXPECT_GT(collected + _invariants->KnockedOut(), 0);
    EXPECT_GT(InfosContaining("HIT INDEX"), 0);
    EXPECT_EQ(ErrorsContaining(""), 0) << (CapturedLines().empty() ? "" : CapturedLines().back());
}

// With these seeds the player is knocked out early (1), outlasts every rival (3), and is still
// standing, on top, when the timer ends (4): each way a match is decided.
INSTANTIATE_TEST_SUITE_P(Seeds, WholeMatchSeedTest, ::testing::Values(1u, 3u, 4u));

TEST_F(WholeMatchTest, TheSameSeedPlaysTheSameMatch) {
    std::vector<Outcome> outcomes;
    for (uint32_t seed : {7u, 7u}) {
        Build(seed);
        Play(seed, false);
        outcomes.push_back(_outcome);
    }
    EXPECT_FALSE(outcomes[0].events.empty());
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

}  // namespace
