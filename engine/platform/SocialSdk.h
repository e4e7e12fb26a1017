#pragma once

#include <functional>

namespace eng {

// The social service: initialisation completes at the start of the next frame, after which its
// callback runs once; app activations are counted. Engine::Reset returns it to uninitialised.
class SocialSdk {
public:
    // True once an initialisation has completed successfully.
    static bool IsInitialized();
    // Starts initialising; `onInitialized` runs once, at the start of a later frame, when it has
    // finished, whether it succeeded or not (IsInitialized tells which).
    static void Initialize(std::function<void()> onInitialized);
    // Reports that the app was activated.
    static void ActivateApp();
    static int ActivationCount();

    // While set, initialisations finish unsuccessfully (for tests of the failure path).
    static void SetInitializationFails(bool fails);
};

}  // namespace eng
