/*
 * Switches UI by walking a list and comparing ids. Screens are shown and hidden in the same pass,
 * while the other items are only ever activated here, so hiding them is up to other code.
 */
#include "game/flow/UiManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace game {

void UiManager::ShowScreen(const std::string& uiItemId) {
    ShowOneHideRest(_screens, uiItemId);
}

void UiManager::ShowUi(const std::string& uiId) {
    for (const eng::Ref<UiItem>& item : _uiItems) {
        if (item->id == uiId)
            item->Go()->SetActive(true);
    }
}

// Ids that match nothing, repeated ids and an empty list are harmless, since the walk goes over
// the items.
void UiManager::ShowMultipleUis(const std::vector<std::string>& ids) {
    for (const eng::Ref<UiItem>& item : _uiItems) {
        if (std::find(ids.begin(), ids.end(), item->id) != ids.end())
            item->Go()->SetActive(true);
    }
}

void UiManager::ShowOneHideRest(const std::vector<eng::Ref<UiItem>>& itemGroup, const std::string& uiItemId) {
    for (const eng::Ref<UiItem>& item : itemGroup)
        item->Go()->SetActive(item->id == uiItemId);
}

}  // namespace game
