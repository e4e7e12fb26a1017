#pragma once

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace game {

// Base of the managers that exist once per scene; T is the deriving class itself.
//
// The first T to be created wins the static slot; any later T destroys its whole scene object
// at its creation (at the end of that frame) and stays disabled until then. The slot is never cleared: a
// scene load destroys the old instance, which then reads as absent, and the next scene's own T takes the slot
// when it is created (unless the old one survived the load through dontDestroyOnLoad, in which case the new
// one removes itself).
//
// Instance() creates a T on demand (a new scene object named after the class) when no live one
// is stored, so code that runs at creation should only ask for singletons it knows are created
// before it; from the first frame on, any of them is safe to ask for. Subclasses put their
// start-up work in OnAwake, which runs once, from the creation step.
template <class T>
class SingletonMono : public eng::Component {
public:
    // Set per object in the scene: keep this singleton (as a root) across scene loads.
    bool dontDestroyOnLoad = false;

    // Never absent.
    static T& Instance() {
        if (!s_instance) {
            eng::SceneObject& object = eng::SceneObject::Create(eng::SimpleTypeName(typeid(T)));
            s_instance = eng::Ref<T>(object.AddComponent<T>());
        }
        return *s_instance;
    }
    static void SetInstance(eng::Ref<T> instance) { s_instance = std::move(instance); }
    // True when no live instance is stored; never creates one.
    static bool IsNull() { return !s_instance; }

protected:
    // The creation step.
    void OnCreate() override {
        // Instance() stores a T it adds during a scene build before the T's creation runs.
        if (s_instance && s_instance.Get() != this) {
            // Destroy waits for the end of the frame. The object stays active meanwhile, so its
            // other components are created and enabled as usual; only the duplicate itself is
            // switched off, so that it never enables, starts or updates.
            SetEnabled(false);
            eng::Object::Destroy(GetSceneObject());
            return;
        }
        s_instance = eng::Ref<T>(static_cast<T*>(this));
        OnAwake();
        SetIfDontDestroyOnLoad();
    }

    virtual void OnAwake() = 0;

    void SetIfDontDestroyOnLoad() {
        if (dontDestroyOnLoad)
            eng::SceneManager::DontDestroyOnLoad(GetSceneObject());
    }

private:
    static inline eng::Ref<T> s_instance;
};

}  // namespace game
