#pragma once

#include "game/economy/BaseUpgradeButton.h"

namespace game {

// Buys add levels, and goes off for good once the merge grid reports every cell full, whatever
// its level.
class AddButton : public BaseUpgradeButton {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

protected:
    void OnCreate() override;

private:
    void OnGridsFilled();
};

}  // namespace game
