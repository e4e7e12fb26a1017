#include "backend/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#endif

namespace backend {
namespace {

bool s_vibrationOn = true;

}  // namespace

#ifdef __EMSCRIPTEN__

EM_JS(int, SafeAreaInset, (int side), {
    const probe = document.getElementById('safe');
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const names = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'];
    return Math.round((parseFloat(style[names[side]]) || 0) * window.devicePixelRatio);
});

eng::ScreenInsets BrowserPage::SafeAreaInsets() {
    return {.left = SafeAreaInset(0), .top = SafeAreaInset(1), .right = SafeAreaInset(2), .bottom = SafeAreaInset(3)};
}

void BrowserPage::PersistSaves() {
    EM_ASM({ if (Module.persistSaves) Module.persistSaves(); });
}

void BrowserPage::Vibrate(int milliseconds) {
    EM_ASM({ if (navigator.vibrate) navigator.vibrate($0); }, milliseconds);
}

void BrowserPage::FirstFrameDrawn() {
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

// The page's sound and vibration buttons.
extern "C" EMSCRIPTEN_KEEPALIVE void stairclash_set_sound(int on) {
    eng::Engine::System<eng::AudioSystem>().SetMuted(on == 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void stairclash_set_vibration(int on) {
    s_vibrationOn = on != 0;
}

#else

eng::ScreenInsets BrowserPage::SafeAreaInsets() {
    return {};
}

void BrowserPage::PersistSaves() {}

void BrowserPage::Vibrate(int) {}

void BrowserPage::FirstFrameDrawn() {}

#endif

bool BrowserPage::VibrationOn() {
    return s_vibrationOn;
}

}  // namespace backend
