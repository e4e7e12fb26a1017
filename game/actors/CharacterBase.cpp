#include "game/actors/CharacterBase.h"

#include "engine/animation/Animator.h"

namespace game {

const int CharacterBase::s_jump = eng::Animator::StringToHash("jump");
const int CharacterBase::s_flip = eng::Animator::StringToHash("flip");

void CharacterBase::PlayJumpAnim() {
    _animOfObj->SetTrigger(s_jump);
}

void CharacterBase::PlayFlipAnim() {
    _animOfObj->SetTrigger(s_flip);
}

}  // namespace game
