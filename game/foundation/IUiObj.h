#pragma once

#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

namespace game {

// Declared for UI objects that expose their rectangle and object; no class of the game implements it.
class IUiObj {
public:
    virtual ~IUiObj() = default;
    virtual eng::Ref<eng::RectTransform> Rect() const = 0;
    virtual void SetRect(eng::Ref<eng::RectTransform> rect) = 0;
    virtual eng::Ref<eng::SceneObject> Go() const = 0;
    virtual void SetGo(eng::Ref<eng::SceneObject> go) = 0;
};

}  // namespace game
