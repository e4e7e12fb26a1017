#include "engine/core/detail/EngineContext.h"

#include <filesystem>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "AssetsDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/UserDirectories.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessTest.h"

namespace {

using EngineContextTest = test::HeadlessTest;

struct MarkerSystem : eng::EngineSystem {};

eng::RunEvent<void()> s_gameWide;

// The run's pieces go with Engine::Reset; the host's outlast it and go with ResetEverything.
enum class Part { Run, Host };

struct Piece {
    const char* name;
    Part part;
    std::function<void()> set;
    std::function<bool()> atDefault;
};

TEST_F(EngineContextTest, EveryPieceIsBackToItsDefaultAfterTheResetThatOwnsIt) {
    eng::Ref<eng::AudioClip> clip;
    const std::filesystem::path shippedRoot = std::filesystem::path(STAIRCLASH_ASSETS_DIR) / "resources";
    const std::vector<Piece> pieces = {
        {"time scale", Part::Run, [] { eng::Time::SetTimeScale(0.5f); },
         [] { return eng::Time::TimeScale() == 1.0f; }},
        {"frame clock", Part::Run, [] { eng::Engine::RunFrames(3); },
         [] { return eng::Time::FrameCount() == 0 && eng::Time::UnscaledSecondsPrecise() == 0.0; }},
        {"target frame rate", Part::Run, [] { eng::Time::SetTargetFrameRate(30); },
         [] { return eng::Time::TargetFrameRate() == -1; }},
        {"build list and active scene", Part::Run,
         [] {
             eng::SceneManager::SetBuildList(
                 {{"Level", [](eng::Scene& scene) { scene.CreateObject("Thing"); }}});
             eng::SceneManager::LoadSceneImmediate(0);
         },
         [] {
             return eng::SceneManager::SceneCount() == 0 && eng::SceneManager::ActiveSceneBuildIndex() == -1;
         }},
        {"survivors of loads", Part::Run,
         [] { eng::SceneManager::DontDestroyOnLoad(eng::SceneObject::Create("Keeper")); },
         [] { return eng::SceneManager::LoadedScenes().size() == 1; }},
        {"systems", Part::Run, [] { eng::Engine::System<MarkerSystem>(); },
         [] { return eng::Engine::FindSystem<MarkerSystem>() == nullptr; }},
        {"random generator", Part::Run, [] { eng::Random::InitState(7); },
         [] { return eng::Random::Seed() == eng::Random::DEFAULT_SEED; }},
        {"loaded assets", Part::Run, [&clip] { clip = eng::Resources::Load<eng::AudioClip>("HitSound"); },
         [&clip] { return !clip; }},
        {"event systems and canvases", Part::Run,
         [] {
             eng::SceneObject& ui = eng::SceneObject::Create("Ui");
             ui.AddComponent<eng::RectTransform>();
             ui.AddComponent<eng::Canvas>();
             ui.AddComponent<eng::EventSystem>();
         },
         [] { return eng::EventSystem::Current() == nullptr && eng::Canvas::RootCanvases().empty(); }},
        {"tweens", Part::Run, [] { eng::Tweens::Float(0.0f, 1.0f, 5.0f, [](float) {}); },
         [] { return eng::Tweens::ActiveCount() == 0; }},
        {"layer collisions", Part::Run, [] { eng::Physics::IgnoreLayerCollision(8, 9); },
         [] { return !eng::Physics::GetIgnoreLayerCollision(8, 9); }},
        {"input settings", Part::Run, [] { eng::InputState::SetMultiTouchEnabled(false); },
         [] { return eng::InputState::MultiTouchEnabled(); }},
        {"render settings", Part::Run, [] { eng::RenderSettings::SetFogEnabled(true); },
         [] { return !eng::RenderSettings::FogEnabled(); }},
        {"application", Part::Run, [] { eng::Application::Quit(); },
         [] { return !eng::Application::QuitRequested(); }},
        {"analytics", Part::Run, [] { eng::Analytics::Initialize(); },
         [] { return !eng::Analytics::IsInitialized() && eng::Analytics::Events().empty(); }},
        {"haptics", Part::Run, [] { eng::Haptics::Play(eng::HapticKind::Light); },
         [] { return eng::Haptics::Recorded().empty(); }},
        {"social service", Part::Run, [] { eng::SocialSdk::ActivateApp(); },
         [] { return eng::SocialSdk::ActivationCount() == 0; }},
        {"game-wide events", Part::Run, [] { s_gameWide.Add([] {}); }, [] { return s_gameWide.Empty(); }},
        {"captured log lines", Part::Host, [] { eng::Log::Info("a line of the run"); },
         [] { return eng::Log::CountCaptured(eng::LogLevel::Info, "a line of the run") == 0; }},
        {"user directories", Part::Host,
         [this] {
             eng::UserDirectories::SetDataDirectory(UserRoot() / "elsewhere");
             eng::UserDirectories::SetStateDirectory(UserRoot() / "elsewhere");
         },
         // The defaults end in the game's own folder; this test's folders do not.
         [] {
             return eng::UserDirectories::DataDirectory().filename() == "stairclash" &&
                    eng::UserDirectories::StateDirectory().filename() == "stairclash";
         }},
        {"screen size", Part::Host, [] { eng::Screen::SetSize(300, 400); },
         [] {
             return eng::Screen::Width() == eng::Screen::DEFAULT_WIDTH &&
                    eng::Screen::Height() == eng::Screen::DEFAULT_HEIGHT;
         }},
        {"asset folder", Part::Host, [this] { eng::Resources::SetRoot(UserRoot()); },
         [shippedRoot] { return eng::Resources::Root() == shippedRoot; }},
    };
    for (const Piece& piece : pieces) {
        piece.set();
        EXPECT_FALSE(piece.atDefault()) << piece.name << " was not changed";
    }

    eng::Engine::Reset();
    for (const Piece& piece : pieces)
        EXPECT_EQ(piece.atDefault(), piece.part == Part::Run) << piece.name << " after Engine::Reset";

    eng::Engine::ResetEverything();
    for (const Piece& piece : pieces)
        EXPECT_TRUE(piece.atDefault()) << piece.name << " after Engine::ResetEverything";
}

// Dropping a part while a destructor asks for a state already dropped makes that state again
// and drops it too, so nothing outlives the drop.
struct Late {
    static inline int alive = 0;
    Late() { ++alive; }
    ~Late() { --alive; }
};

struct AsksOnTheWayOut {
    ~AsksOnTheWayOut() { eng::EngineContext::Run<Late>(); }
};

TEST_F(EngineContextTest, AStateMadeAgainWhileDroppingIsDroppedAsWell) {
    eng::EngineContext::Run<AsksOnTheWayOut>();
    eng::EngineContext::Run<Late>();  // made later, so dropped first
    eng::EngineContext::DropRun();
    EXPECT_EQ(Late::alive, 0);
}

}  // namespace
