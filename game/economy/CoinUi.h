#pragma once

#include <utility>

#include "engine/core/Ref.h"
#include "game/flow/UiItem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

// The on-screen coin counter: shows every total the wallet announces while it is enabled, in
// the short currency form. Until the first announcement it heard, it shows its scene text.
class CoinUi : public UiItem {
public:
    void SubscribeEvent() override;
    void UnsubscribeEvent() override;

    void UpdateCoinCount(float newCoinCount);

    void SetCoinCount(eng::Ref<eng::Text> label) { _coinCount = std::move(label); }

    eng::Ref<eng::Image> coinIcon;  // beside the count; not touched by code

private:
    eng::Ref<eng::Text> _coinCount;
};

}  // namespace game
