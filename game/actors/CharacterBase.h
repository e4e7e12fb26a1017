#pragma once

#include "game/foundation/BaseComponent.h"

namespace game {

// The base of the two character components: plays the character's jump and flip animations on
// the animation controller set in the scene (never one looked up on the object).
class CharacterBase : public BaseComponent {
public:
    eng::Ref<eng::Animator> AnimOfObj() const override { return _animOfObj; }
    void SetAnimOfObj(eng::Ref<eng::Animator> anim) override { _animOfObj = std::move(anim); }

    // Sets the "jump" trigger; an absent controller throws NullReferenceError.
    void PlayJumpAnim();
    // Sets the "flip" trigger; an absent controller throws NullReferenceError.
    void PlayFlipAnim();

private:
    static const int s_jump;
    static const int s_flip;

    eng::Ref<eng::Animator> _animOfObj;
};

}  // namespace game
