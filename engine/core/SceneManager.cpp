#include "engine/core/SceneManager.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {

struct SceneState {
    std::vector<SceneBuilder> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> survivors;  // objects kept across loads
    std::optional<int> pendingLoad;
    std::array<Scene*, 2> loaded{};  // what LoadedScenes shows
};

SceneState s_scenes;

}  // namespace

void SceneManager::SetBuildList(std::vector<SceneBuilder> builders) {
    s_scenes.buildList = std::move(builders);
}

int SceneManager::SceneCount() {
    return static_cast<int>(s_scenes.buildList.size());
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(SceneCount()) + " scenes");
        return;
    }
    s_scenes.pendingLoad = buildIndex;
}

bool SceneManager::HasPendingLoad() {
    return s_scenes.pendingLoad.has_value();
}

void SceneManager::LoadSceneImmediate(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LoadScene(buildIndex);  // reports the bad index
        return;
    }
    s_scenes.pendingLoad.reset();
    if (s_scenes.active) {
        Engine::ForEachSystem([](EngineSystem& system) { system.OnSceneUnloading(*s_scenes.active); });
        // Still the active scene while it unloads: whatever its callbacks make goes with it.
        s_scenes.active->DestroyAllObjects();
        s_scenes.active.reset();
    }
    const SceneBuilder& builder = s_scenes.buildList[static_cast<size_t>(buildIndex)];
    s_scenes.active = std::make_unique<Scene>(builder.name, buildIndex);
    Engine::BeginBuild();
    try {
        builder.build(*s_scenes.active);
    } catch (...) {
        Engine::EndBuild();
        throw;
    }
    Engine::EndBuild();
    Engine::ForEachSystem([](EngineSystem& system) { system.OnSceneLoaded(*s_scenes.active); });
}

Scene& SceneManager::ActiveScene() {
    if (!s_scenes.active)
        s_scenes.active = std::make_unique<Scene>("Untitled", -1);
    return *s_scenes.active;
}

int SceneManager::ActiveSceneBuildIndex() {
    return ActiveScene().BuildIndex();
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.GetNode().Parent())
        object.GetNode().Detach();
    if (!s_scenes.survivors)
        s_scenes.survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    s_scenes.survivors->AdoptSubtree(object);
}

std::span<Scene* const> SceneManager::LoadedScenes() {
    Scene& active = ActiveScene();
    s_scenes.loaded = {s_scenes.survivors.get(), &active};
    const std::span<Scene* const> both(s_scenes.loaded);
    return s_scenes.survivors ? both : both.subspan(1);
}

void SceneManager::Reset() {
    s_scenes.pendingLoad.reset();
    // Survivors and the active scene in one walk: every OnDisable before any OnDestroy.
    if (s_scenes.active || s_scenes.survivors)
        Engine::DestroyEveryObject(LoadedScenes());
    s_scenes.active.reset();
    s_scenes.survivors.reset();
    s_scenes.buildList.clear();
}

void SceneManager::ProcessPendingLoad() {
    if (!s_scenes.pendingLoad)
        return;
    LoadSceneImmediate(*s_scenes.pendingLoad);
}

}  // namespace eng
