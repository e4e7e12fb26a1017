#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Scene;
class SceneObject;

// One entry of the build list: a scene's name and the code that fills it.
struct SceneBuilder {
    std::string name;
    std::function<void(Scene&)> build;
};

// The build list and scene loading. A load replaces the active scene at the end of the
// frame: every object of the old scene is destroyed except those marked to survive loads.
class SceneManager {
public:
    static void SetBuildList(std::vector<SceneBuilder> builders);
    static int SceneCount();
    // Queues a load for the end of this frame; the last request of a frame wins. An index
    // outside the build list logs an error and loads nothing.
    static void LoadScene(int buildIndex);
    // Loads now when outside a frame (start-up and tests). Inside one (see Engine::IsInFrame)
    // it warns and queues the load for the frame's end, as LoadScene does: loading at once would
    // free the scene, its physics world with it, under the walk that made the call.
    static void LoadSceneImmediate(int buildIndex);
    static bool HasPendingLoad();
    static Scene& ActiveScene();
    static int ActiveSceneBuildIndex();
    // Keeps a root object (and its subtree) alive across scene loads; a child is detached first.
    static void DontDestroyOnLoad(SceneObject& object);
    // Scenes whose objects are live: the survivors' scene (if any) and the active scene. The
    // view is valid until a scene is loaded or reset; it is made without allocating, every frame.
    static std::span<Scene* const> LoadedScenes();

private:
    friend class Engine;
    // Destroys every object of the loaded scenes in one walk, and the scenes with them.
    static void UnloadAll();
    static void ProcessPendingLoad();
    static void Load(int buildIndex);
};

}  // namespace eng
