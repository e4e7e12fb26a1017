#pragma once

#include "engine/platform/Screen.h"

namespace backend {

// The web page the game runs in when it is built for the browser (web/page.js is its other
// side); on the desktop there is no page and each call does nothing.
class BrowserPage {
public:
    // The page's env(safe-area-inset-*), in canvas pixels; none on the desktop.
    static eng::ScreenInsets SafeAreaInsets();
    // Copies the data folder to the browser's IndexedDB; writes asked for while one runs follow
    // it, and a failed one is logged and retried by the page.
    static void PersistSaves();
    // A vibration of `milliseconds` where the browser has one.
    static void Vibrate(int milliseconds);
    // Tells the page the first frame is drawn: it takes the loading bar away.
    static void FirstFrameDrawn();
};

}  // namespace backend
