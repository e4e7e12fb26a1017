#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/BaseComponent.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace game {

class LevelManager;

// The level progress bar shown before a match: a page of level-number labels with a slider
// whose knob marks the current level's place. On each level scene's first frame the knob takes
// the stored counter's place (0, then cycling 1, 2, 3) and the counter moves on; the labels
// show page j (numbers (L - 1) j + 1 ... (L - 1) j + L), and the page moves on, from the next
// start, once the displayed level has passed the page's last label. The swerve panel hides the
// bar's container when the match starts.
class LevelSliderBarController : public BaseComponent {
public:
    static constexpr const char* COMPLETED_LEVEL_KEY = "slideBar";
    // The page number's preference key, distinct from the knob counter's.
    static constexpr const char* PAGE_KEY = "slideBarPage";

    // Scene data: the number labels, left to right (the knob's cycle assumes four), and the slider.
    void SetLevelCountTexts(std::vector<eng::Ref<eng::Text>> labels) { _levelCountTexts = std::move(labels); }
    void SetSlider(eng::Ref<eng::Slider> bar) { _slider = std::move(bar); }

    int Page() const { return _j; }
    int CompletedLevel() const { return _completedLevel; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void UpdateUi();
    // The knob counter one step on (1 after 3) and stored. Nothing calls it: UpdateUi takes the
    // same step and stores it together with the page.
    void SaveCompletedLevelCount();

    std::vector<eng::Ref<eng::Text>> _levelCountTexts;
    eng::Ref<eng::Slider> _slider;
    eng::Ref<LevelManager> _levelManager;  // taken on the first frame; not used further
    float _unitSliderAmountToShowLevel = 0.0f;
    int _j = 1;                                // the page, replaced by the stored one before use
    [[maybe_unused]] bool _updateBar = false;  // no code reads or writes it
    int _completedLevel = 0;
    std::string _completedLevelKey;
    std::string _jKey;
};

}  // namespace game
