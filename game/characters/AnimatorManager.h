#pragma once

#include <string>

#include "game/characters/AnimatorParameterController.h"
#include "game/foundation/BaseComponent.h"

namespace game {

// Sets trigger and bool parameters of an animation controller by name.
class AnimatorManager : public BaseComponent {
public:
    // Scene data.
    AnimatorParameterController animatorParameterController;

    eng::Ref<eng::Animator> AnimOfObj() const override { return _animObj; }
    void SetAnimOfObj(eng::Ref<eng::Animator> anim) override { _animObj = std::move(anim); }

    void SetAnimator(const std::string& key);
    void SetAnimator(const std::string& key, bool isEnabled);

protected:
    void OnCreate() override;

private:
    eng::Ref<eng::Animator> _animObj;
};

}  // namespace game
