#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Asset.h"

namespace eng {

class Node;
class SceneObject;

// A named recipe that builds an object tree. Every copy is built in building mode, so all of
// its components are wired before any of them is created, and its root is named
// "<name>(Clone)".
class Prefab : public Asset {
public:
    using Recipe = std::function<void(SceneObject& root)>;

    Prefab(std::string name, Recipe recipe);

    // Builds a copy in the active scene, under `parent` if given (local placement from the recipe).
    SceneObject& Instantiate(Node* parent = nullptr) const;
    // Builds a copy placed at a world position and rotation.
    SceneObject& Instantiate(glm::vec3 position, glm::quat rotation, Node* parent = nullptr) const;

private:
    using Placement = std::pair<glm::vec3, glm::quat>;
    SceneObject& Build(Node* parent, const std::optional<Placement>& placement) const;

    Recipe _recipe;
};

}  // namespace eng
