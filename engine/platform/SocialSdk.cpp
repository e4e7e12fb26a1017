#include "engine/platform/SocialSdk.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct PendingInitialization {
    std::function<void()> onInitialized;
    int64_t requestedFrame;
};

// The stand-in service. As a system it finishes initialisations at the start of a frame, and
// Engine::Reset returns it to uninitialised.
struct SocialSdkState : EngineSystem {
    bool initialized = false;
    bool initializationFails = false;
    int activations = 0;
    std::vector<PendingInitialization> pending;

    void OnFrameBegin() override {
        std::vector<PendingInitialization> due;
        // A request made during this frame's start waits for the next frame, as one made later would.
        std::erase_if(pending, [&due](PendingInitialization& request) {
            if (request.requestedFrame >= Time::FrameCount())
                return false;
            due.push_back(std::move(request));
            return true;
        });
        if (due.empty())
            return;
        if (!initializationFails)
            initialized = true;
        for (PendingInitialization& request : due) {
            if (request.onInitialized)
                Engine::Guard("SocialSdk initialisation callback", request.onInitialized);
        }
    }
};

SocialSdkState& State() {
    return Engine::System<SocialSdkState>();
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return State().initialized;
}

void SocialSdk::Initialize(std::function<void()> onInitialized) {
    State().pending.push_back({std::move(onInitialized), Time::FrameCount()});
}

void SocialSdk::ActivateApp() {
    ++State().activations;
}

int SocialSdk::ActivationCount() {
    return State().activations;
}

void SocialSdk::SetInitializationFails(bool fails) {
    State().initializationFails = fails;
}

}  // namespace eng
