#pragma once

#include "engine/core/Component.h"

namespace game {

// Starts the social service and reports an app activation to it. Its object survives scene
// loads; each new starter (say, in a reloaded scene) checks the service again and reports one
// more activation. A failed start is only logged: "Failed to Initialize the Mirelink SDK".
class SocialSdkStarter : public eng::Component {
protected:
    void OnCreate() override;

private:
    // Static: it runs on a later frame and needs nothing of the starter, which may be gone by then.
    static void InitCallback();
};

}  // namespace game
