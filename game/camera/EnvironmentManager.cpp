/*
 * Copies both fields into the static render settings at creation, so values set afterwards are not
 * applied.
 */
#include "game/camera/EnvironmentManager.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace game {

void EnvironmentManager::OnCreate() {
    SetSkyboxSettings();
}

void EnvironmentManager::SetSkyboxSettings() {
    eng::RenderSettings::SetSkyMaterial(skyMaterial);
    eng::RenderSettings::SetFogColor(fogColor);
}

}  // namespace game
