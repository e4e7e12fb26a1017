#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/UiItem.h"

namespace game {

// The level's screen switcher: one of the full screens shows at a time; other UI items can be
// shown one by one. Ids compare as exact, case-sensitive strings.
class UiManager : public eng::Component {
public:
    // Activates every screen whose id is uiItemId and deactivates the others; an id no screen
    // has hides them all.
    void ShowScreen(const std::string& uiItemId);
    // Activates every item of the other UI items whose id is uiId; leaves the rest as they are.
    void ShowUi(const std::string& uiId);
    // Activates every item of the other UI items whose id is one of ids; leaves the rest as they are.
    void ShowMultipleUis(const std::vector<std::string>& ids);

    void SetScreens(std::vector<eng::Ref<UiItem>> screens) { _screens = std::move(screens); }
    void SetUiItems(std::vector<eng::Ref<UiItem>> uiItems) { _uiItems = std::move(uiItems); }

private:
    static void ShowOneHideRest(const std::vector<eng::Ref<UiItem>>& itemGroup, const std::string& uiItemId);

    std::vector<eng::Ref<UiItem>> _screens;
    std::vector<eng::Ref<UiItem>> _uiItems;
};

}  // namespace game
