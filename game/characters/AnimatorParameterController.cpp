#include "game/characters/AnimatorParameterController.h"

namespace game {

void AnimatorParameterController::CalculateKeys() {
    _animKeysAndIndexInList.clear();
    for (size_t i = 0; i < animatorParameters.size(); ++i) {
        animatorParameters[i].CalculateHashKey();
        _animKeysAndIndexInList[animatorParameters[i].parameterName] = static_cast<int>(i);
    }
}

int AnimatorParameterController::GetHashKey(const std::string& key) {
    if (!_animKeysAndIndexInList.contains(key))
        AddParameterName(key);
    _value = _animKeysAndIndexInList.at(key);
    return animatorParameters.at(static_cast<size_t>(_value)).hashKey;
}

void AnimatorParameterController::AddParameterName(const std::string& keyToAdd) {
    animatorParameters.emplace_back(keyToAdd);
    _animKeysAndIndexInList[keyToAdd] = static_cast<int>(animatorParameters.size()) - 1;
}

}  // namespace game
