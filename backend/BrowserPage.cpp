#include "backend/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace backend {

#ifdef __EMSCRIPTEN__

EM_JS(int, SafeAreaInset, (int side), {
    const probe = document.getElementById('safe');
    if (!probe)
        return 0;
    const style = getComputedStyle(probe);
    const names = [ 'paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom' ];
    return Math.round((parseFloat(style[names[side]]) || 0) * window.devicePixelRatio);
});

eng::ScreenInsets BrowserPage::SafeAreaInsets() {
    return {.left = SafeAreaInset(0),
            .top = SafeAreaInset(1),
            .right = SafeAreaInset(2),
            .bottom = SafeAreaInset(3)};
}

void BrowserPage::PersistSaves() {
    EM_ASM({
        if (Module.persistSaves)
            Module.persistSaves();
    });
}

void BrowserPage::Vibrate(int milliseconds) {
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate($0);
        },
        milliseconds);
}

void BrowserPage::FirstFrameDrawn() {
    EM_ASM({
        if (Module.onFirstFrame)
            Module.onFirstFrame();
    });
}

#else

eng::ScreenInsets BrowserPage::SafeAreaInsets() {
    return {};
}

void BrowserPage::PersistSaves() {}

void BrowserPage::Vibrate(int) {}

void BrowserPage::FirstFrameDrawn() {}

#endif

}  // namespace backend
