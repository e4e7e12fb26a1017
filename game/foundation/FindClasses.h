#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace game {

// Finds live things by interface. No code of the game calls it.
class FindClasses : public eng::Component {
public:
    // Every scene object, and every component, of the loaded scenes that is a T and whose object
    // is active in the hierarchy, in the engine's listing order (scenes, then objects in creation
    // order, each object before its components). The pointers are valid until the next destroy.
    template <class T>
    static std::vector<T*> FindClassesImplement() {
        std::vector<T*> found;
        for (const eng::Scene* scene : eng::SceneManager::LoadedScenes()) {
            for (eng::SceneObject* object : scene->Objects()) {
                if (object->IsPendingDestroy() || !object->ActiveInHierarchy())
                    continue;
                if (auto* typed = dynamic_cast<T*>(object))
                    found.push_back(typed);
                for (const eng::Ref<eng::Component>& component : object->GetComponents<eng::Component>()) {
                    if (auto* typed = dynamic_cast<T*>(component.Get()))
                        found.push_back(typed);
                }
            }
        }
        return found;
    }
};

}  // namespace game
