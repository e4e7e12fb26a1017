/*
 * Looks up a parameter name's hash and sets that parameter on the held animator; OnCreate hashes
 * the listed names, and SetAnimator adds others on demand.
 */
#include "game/characters/AnimatorManager.h"

#include "engine/animation/Animator.h"

namespace game {

void AnimatorManager::SetAnimator(const std::string& key) {
    AnimOfObj()->SetTrigger(animatorParameterController.GetHashKey(key));
}

void AnimatorManager::SetAnimator(const std::string& key, bool isEnabled) {
    AnimOfObj()->SetBool(animatorParameterController.GetHashKey(key), isEnabled);
}

void AnimatorManager::OnCreate() {
    animatorParameterController.CalculateKeys();
}

}  // namespace game
