/*
 * Builds each copy by running the stored recipe on a new root between the Engine's BeginBuild and
 * EndBuild.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {

Prefab::Prefab(std::string name, Recipe recipe) : _recipe(std::move(recipe)) {
    SetName(std::move(name));
}

SceneObject& Prefab::Instantiate(Node* parent) const {
    return Build(parent, std::nullopt);
}

SceneObject& Prefab::Instantiate(glm::vec3 position, glm::quat rotation, Node* parent) const {
    return Build(parent, Placement{position, rotation});
}

SceneObject& Prefab::Build(Node* parent, const std::optional<Placement>& placement) const {
    Engine::BeginBuild();
    SceneObject& root = SceneObject::Create(Name() + "(Clone)");
    try {
        // Parented before the recipe runs, so local values it sets are relative to this parent.
        if (parent)
            root.GetNode().SetParent(parent, false);
        _recipe(root);
        // Applied after the recipe, so the requested world placement overrides the root's own.
        if (placement)
            root.GetNode().SetPositionAndRotation(placement->first, placement->second);
    } catch (...) {
        // Keeps BeginBuild paired when the recipe throws.
        Engine::EndBuild();
        throw;
    }
    Engine::EndBuild();
    return root;
}

}  // namespace eng
