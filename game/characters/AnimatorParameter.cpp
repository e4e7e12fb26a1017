/*
 * Hashes a parameter name with the animator's own function; a default-built entry keeps hash 0
 * until CalculateHashKey runs.
 */
#include "game/characters/AnimatorParameter.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace game {

AnimatorParameter::AnimatorParameter(std::string name) : parameterName(std::move(name)) {
    CalculateHashKey();
}

void AnimatorParameter::CalculateHashKey() {
    hashKey = eng::Animator::StringToHash(parameterName);
    eng::Log::Error("HASH KEY OF " + parameterName + " is " + std::to_string(hashKey));
}

}  // namespace game
