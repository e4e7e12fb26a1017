#include "game/play/PlaySession.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/storage/SaveStore.h"
#include "game/economy/CoinManager.h"
#include "game/economy/UpgradeData.h"
#include "game/economy/UpgradeDataSo.h"
#include "game/foundation/Defs.h"
#include "game/levels/LevelBuilder.h"
#include "game/play/Autopilot.h"
#include "game/play/EconomyRecorder.h"
#include "game/play/FeedbackRecorder.h"
#include "game/play/MatchRecorder.h"
#include "game/play/WorkshopPilot.h"
#include "game/settings/PlayerSettings.h"
#include "game/workshop/WorkshopBuilder.h"
#include "game/workshop/WorkshopButton.h"

namespace game {

namespace {

// The taps' finger, apart from the autopilot's thumb.
constexpr int TAP_FINGER = 7;

}  // namespace

PlaySession::PlaySession(std::vector<LevelFile> levels, Settings settings)
    : _levels(std::move(levels)), _settings(settings), _transcript(settings.transcript) {
    if (_levels.empty())
        throw std::invalid_argument("a run needs at least one level");
    // Level 0 is allowed and means the stored one; with five levels, 0 to 5 pass and 6 throws.
    if (_settings.level < 0 || _settings.level > static_cast<int>(_levels.size()))
        throw std::invalid_argument("there is no level " + std::to_string(_settings.level));
}

PlaySession::~PlaySession() = default;

std::unique_ptr<eng::IInputSource> PlaySession::MakeInput() {
    if (!_settings.autopilot && _settings.taps.empty())
        return nullptr;
    auto script = std::make_unique<eng::ScriptedInput>();
    if (_settings.autopilot)
        _script = script.get();
    const glm::vec2 screen(eng::Screen::Width(), eng::Screen::Height());
    for (const Tap& tap : _settings.taps) {
        // Screen points have y up.
        script
            ->TouchPress(eng::ScriptedInput::At::Frame(tap.frame), TAP_FINGER,
                         {tap.at.x * screen.x, (1.0f - tap.at.y) * screen.y})
            .TouchRelease(eng::ScriptedInput::At::Frame(tap.frame + 1), TAP_FINGER);
    }
    return script;
}

void PlaySession::Start() {
    if (_settings.fullWorkshop) {
        if (const eng::Ref<UpgradeDataSo> upgrades = UpgradeDataSo::UpgradesData()) {
            UpgradeData& data = upgrades->upgradeData;
            for (UpgradableData* record :
                 {static_cast<UpgradableData*>(&data.speedData),
                  static_cast<UpgradableData*>(&data.incomeData), static_cast<UpgradableData*>(&data.addData),
                  static_cast<UpgradableData*>(&data.mergeData)}) {
                record->Max();
                record->Save();
            }
        }
    }
    std::vector<eng::SceneBuilder> builders =
        LevelBuilder::BuildList(_levels, [this](const LevelScene& built) { _built = built; });
    builders.at(WorkshopButton::WORKSHOP_BUILD_INDEX) =
        WorkshopBuilder::Entry([this](const WorkshopScene& built) { _workshopBuilt = built; });
    for (size_t index = 0; index < builders.size(); ++index) {
        eng::SceneBuilder inner = builders[index];
        const int levelIndex = static_cast<int>(index) - 2;
        builders[index].build = [this, inner, levelIndex](eng::Scene& scene) {
            BuildLevel(scene, inner, levelIndex);
        };
    }
    eng::SceneManager::SetBuildList(std::move(builders));
    // What the run starts with; the settings' later changes are written as they happen.
    for (const PlayerSettings::Setting setting :
         {PlayerSettings::Setting::Sound, PlayerSettings::Setting::Vibration})
        _transcript.Write(
            "setting", {{"name", PlayerSettings::Name(setting)}, {"value", PlayerSettings::IsOn(setting)}});
    if (_settings.level > 0)
        eng::SaveStore::SetInt(Defs::SAVE_KEY_LEVEL, _settings.level + 1);
    eng::SceneManager::LoadSceneImmediate(0);
}

void PlaySession::BuildLevel(eng::Scene& scene, const eng::SceneBuilder& inner, int levelIndex) {
    _transcript.Write("scene", {{"index", scene.BuildIndex()}, {"name", scene.Name()}});
    scene.CreateObject("FeedbackRecorder").AddComponent<FeedbackRecorder>().Record(_transcript);
    if (scene.BuildIndex() == WorkshopButton::WORKSHOP_BUILD_INDEX) {
        // First in the scene, so the recorder hears the wallet announce the stored total.
        EconomyRecorder& economy = scene.CreateObject("EconomyRecorder").AddComponent<EconomyRecorder>();
        _workshopBuilt.reset();
        inner.build(scene);
        if (_workshopBuilt) {
            economy.RecordWorkshop(_transcript, *_workshopBuilt);
            if (_script) {
                scene.CreateObject("WorkshopPilot")
                    .AddComponent<WorkshopPilot>()
                    .Drive(*_script, *_workshopBuilt,
                           [this](float coinsLeft) { _coinsAfterShopping = coinsLeft; });
            }
        }
        _workshopBuilt.reset();
        return;
    }
    if (levelIndex < 0) {
        inner.build(scene);
        return;
    }
    // First in the scene, so the recorder hears the timer's end before anyone reacts to it.
    MatchRecorder& recorder = scene.CreateObject("MatchRecorder").AddComponent<MatchRecorder>();
    EconomyRecorder& economy = scene.CreateObject("EconomyRecorder").AddComponent<EconomyRecorder>();
    _built.reset();
    inner.build(scene);
    if (!_built)
        return;
    const LevelFile& level = _levels[static_cast<size_t>(levelIndex)];
    recorder.Record(_transcript, *_built, level.name, level.matchSeconds);
    economy.RecordLevel(_transcript, *_built);
    if (_script) {
        const LevelFile::Platform& platform = level.platform;
        Autopilot& autopilot = scene.CreateObject("Autopilot").AddComponent<Autopilot>();
        autopilot.Drive(*_script, *_built, {platform.width, platform.length});
        autopilot.SetWorkshopVisit([this] { return WantsWorkshop(); });
    }
    if (_onLevelBuilt)
        _onLevelBuilt(*_built);
    _built.reset();
}

// Before the first visit _coinsAfterShopping is empty, which compares unequal to any amount, so
// only the price check counts. After a visit that left 40 coins, a total of 40 answers no, and 55
// puts the question to CanBuySomething again.
bool PlaySession::WantsWorkshop() {
    const float coins = eng::SaveStore::GetFloat(CoinManager::SAVE_KEY_TOTAL_COIN_COUNT, 0.0f);
    // Once a visit has spent what it could, the same coins are not worth another.
    return _coinsAfterShopping != coins && WorkshopPilot::CanBuySomething(coins);
}

void PlaySession::AfterFrame() {
    const bool played =
        _settings.matches > 0 && static_cast<int>(_transcript.Matches().size()) >= _settings.matches;
    const bool timeUp = _settings.seconds > 0.0 && eng::Time::UnscaledSecondsPrecise() >= _settings.seconds;
    if (played || timeUp)
        eng::Application::Quit();
}

void PlaySession::RunHeadless(const std::function<void()>& afterFrame) {
    // The source has to be in place before Start, whose scenes may build pilots that steer it.
    if (std::unique_ptr<eng::IInputSource> input = MakeInput())
        eng::InputState::SetSource(std::move(input));
    Start();
    while (!eng::Application::QuitRequested()) {
        eng::Engine::Step(HEADLESS_STEP_SECONDS);
        // Runs before the caller's hook, so the hook still gets the frame on which the quit is
        // requested.
        AfterFrame();
        if (afterFrame)
            afterFrame();
    }
    End();
}

void PlaySession::End() {
    // A match already decided has closed its summary, so this adds one only for a match begun and
    // still open.
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes()) {
        if (const eng::Ref<MatchRecorder> recorder = scene->FindObjectOfType<MatchRecorder>(true))
            recorder->EndRun();
    }
}

std::vector<std::string> PlaySession::SummaryLines() const {
    std::vector<std::string> lines;
    const std::vector<MatchSummary>& matches = _transcript.Matches();
    // Matches are numbered from 1 in the order their summaries were added, whatever level each was
    // played on.
    for (size_t i = 0; i < matches.size(); ++i)
        lines.push_back("match " + std::to_string(i + 1) + ": " + matches[i].Line());
    if (matches.empty()) {
        char text[160];
        std::snprintf(text, sizeof text, "no match played: the start screen waited %.2f s for a tap",
                      eng::Time::UnscaledSecondsPrecise());
        lines.emplace_back(text);
    }
    return lines;
}

}  // namespace game
