#include "backend/BrowserHaptics.h"

#include "backend/BrowserPage.h"

namespace backend {

void BrowserHaptics::Play(eng::HapticKind kind) {
    // A phone's motor has one strength: the kinds differ by length.
    switch (kind) {
        case eng::HapticKind::Light:
            BrowserPage::Vibrate(15);
            break;
        case eng::HapticKind::Success:
            BrowserPage::Vibrate(120);
            break;
        case eng::HapticKind::Rigid:
            BrowserPage::Vibrate(60);
            break;
    }
}

}  // namespace backend
