#include "game/flow/LevelSliderBarController.h"

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/foundation/Defs.h"
#include "game/foundation/GlobalReferences.h"

namespace game {

namespace {
constexpr int KNOB_POSITIONS = 4;
constexpr int LAST_KNOB_POSITION = KNOB_POSITIONS - 1;

// The knob counter after `counter`: 1 after the last position, else one more.
int NextCounter(int counter) {
    return counter == LAST_KNOB_POSITION ? 1 : counter + 1;
}
}  // namespace

void LevelSliderBarController::OnCreate() {
    _completedLevelKey = COMPLETED_LEVEL_KEY;
    _jKey = PAGE_KEY;
}

void LevelSliderBarController::OnStart() {
    _levelManager = GlobalReferences::Instance().levelManager;
    // One label (or none) gives no distance between neighbours: the knob stays at the start
    // instead of taking a value that is not a number.
    const size_t labels = _levelCountTexts.size();
    _unitSliderAmountToShowLevel = labels > 1 ? 1.0f / static_cast<float>(labels - 1) : 0.0f;
    UpdateUi();
}

void LevelSliderBarController::UpdateUi() {
    const int fakeLevel = eng::SaveStore::GetInt(Defs::SAVE_KEY_FAKE_LEVEL, 1);
    _j = eng::PreferenceStore::GetInt(_jKey, 0);
    const int counter = eng::PreferenceStore::GetInt(_completedLevelKey, 0);
    _completedLevel = counter;
    _slider->SetValue(_unitSliderAmountToShowLevel * static_cast<float>(counter % KNOB_POSITIONS));
    _completedLevel = NextCounter(counter);

    const int labels = static_cast<int>(_levelCountTexts.size());
    for (int i = 0; i < labels; ++i)
        _levelCountTexts[static_cast<size_t>(i)]->SetText(std::to_string((labels - 1) * _j + i + 1));
    if (fakeLevel > (labels - 1) * (_j + 1))
        ++_j;
    // The counter and the page in one write: a kill between two would show the next start's
    // knob on the page before.
    eng::PreferenceStore::SetInts({{_completedLevelKey, _completedLevel}, {_jKey, _j}});
}

void LevelSliderBarController::SaveCompletedLevelCount() {
    _completedLevel = NextCounter(_completedLevel);
    eng::PreferenceStore::SetInt(_completedLevelKey, _completedLevel);
}

}  // namespace game
