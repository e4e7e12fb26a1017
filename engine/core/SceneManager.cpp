#include "engine/core/SceneManager.h"

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Destruction.h"
#include "engine/core/detail/EngineContext.h"

namespace eng {
namespace {

struct SceneState {
    std::vector<SceneBuilder> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> survivors;  // objects kept across loads
    std::optional<int> pendingLoad;
    // Storage behind the span that LoadedScenes returns: survivors first, null when there are
    // none, then the active scene.
    std::array<Scene*, 2> loaded{};  // what LoadedScenes shows
};

SceneState& State() {
    return EngineContext::Run<SceneState>();
}

}  // namespace

void SceneManager::SetBuildList(std::vector<SceneBuilder> builders) {
    State().buildList = std::move(builders);
}

int SceneManager::SceneCount() {
    return static_cast<int>(State().buildList.size());
}

void SceneManager::LoadScene(int buildIndex) {
    // With 3 scenes, 0 to 2 pass. A refused index leaves an earlier request of the frame in place.
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: the build list has " + std::to_string(SceneCount()) + " scenes");
        return;
    }
    State().pendingLoad = buildIndex;
}

bool SceneManager::HasPendingLoad() {
    return State().pendingLoad.has_value();
}

void SceneManager::LoadSceneImmediate(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LoadScene(buildIndex);  // reports the bad index
        return;
    }
    if (Engine::IsInFrame()) {
        Log::Warning("LoadSceneImmediate(" + std::to_string(buildIndex) +
                     ") was called inside a frame; the scene loads at the frame's end");
        State().pendingLoad = buildIndex;
        return;
    }
    Load(buildIndex);
}

void SceneManager::Load(int buildIndex) {
    State().pendingLoad.reset();
    if (State().active) {
        Engine::ForEachSystem([](EngineSystem& system) { system.OnSceneUnloading(*State().active); });
        // Still the active scene while it unloads: whatever its callbacks make goes with it.
        State().active->DestroyAllObjects();
        State().active.reset();
    }
    const SceneBuilder& builder = State().buildList[static_cast<size_t>(buildIndex)];
    State().active = std::make_unique<Scene>(builder.name, buildIndex);
    Engine::BeginBuild();
    try {
        builder.build(*State().active);
    } catch (...) {
        Engine::EndBuild();
        throw;
    }
    Engine::EndBuild();
    Engine::ForEachSystem([](EngineSystem& system) { system.OnSceneLoaded(*State().active); });
}

Scene& SceneManager::ActiveScene() {
    if (!State().active)
        State().active = std::make_unique<Scene>("Untitled", -1);
    return *State().active;
}

int SceneManager::ActiveSceneBuildIndex() {
    return ActiveScene().BuildIndex();
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    // A child lives in its parent's scene, so the object must become a root before it can move
    // without its parent.
    if (object.GetNode().Parent())
        object.GetNode().Detach();
    if (!State().survivors)
        State().survivors = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    State().survivors->AdoptSubtree(object);
}

std::span<Scene* const> SceneManager::LoadedScenes() {
    // This may make the active scene, so the result has at least one entry; without survivors,
    // subspan(1) skips the null slot.
    Scene& active = ActiveScene();
    SceneState& scenes = State();
    scenes.loaded = {scenes.survivors.get(), &active};
    const std::span<Scene* const> both(scenes.loaded);
    return scenes.survivors ? both : both.subspan(1);
}

void SceneManager::UnloadAll() {
    SceneState& scenes = State();
    scenes.pendingLoad.reset();
    // Survivors and the active scene in one walk: every OnDisable before any OnDestroy.
    if (scenes.active || scenes.survivors)
        detail::Destruction::DestroyEveryObject(LoadedScenes());
    scenes.active.reset();
    scenes.survivors.reset();
}

void SceneManager::ProcessPendingLoad() {
    if (!State().pendingLoad)
        return;
    Load(*State().pendingLoad);
}

}  // namespace eng
