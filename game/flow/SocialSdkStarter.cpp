/*
 * Takes one of two paths at creation: a service that is already up gets the activation at once,
 * otherwise it is started and the callback reports it.
 */
#include "game/flow/SocialSdkStarter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SocialSdk.h"

namespace game {

void SocialSdkStarter::OnCreate() {
    eng::SceneManager::DontDestroyOnLoad(GetSceneObject());
    if (eng::SocialSdk::IsInitialized()) {
        eng::SocialSdk::ActivateApp();
    } else {
        eng::SocialSdk::Initialize(&SocialSdkStarter::InitCallback);
    }
}

void SocialSdkStarter::InitCallback() {
    // Being called back does not mean the start succeeded, so the state is asked again.
    if (eng::SocialSdk::IsInitialized()) {
        eng::SocialSdk::ActivateApp();
    } else {
        eng::Log::Info("Failed to Initialize the Mirelink SDK");
    }
}

}  // namespace game
