#include "game/characters/AnimatorParameterController.h"

#include "engine/core/Log.h"

namespace game {

void AnimatorParameterController::CalculateKeys() {
    _animKeysAndIndexInList.clear();
    for (size_t i = 0; i < animatorParameters.size(); ++i) {
        animatorParameters[i].CalculateHashKey();
        const std::string& name = animatorParameters[i].parameterName;
        if (const auto listed = _animKeysAndIndexInList.find(name); listed != _animKeysAndIndexInList.end()) {
            eng::Log::Warning("Animator parameter \"" + name + "\" is listed at " +
                              std::to_string(listed->second) + " and again at " + std::to_string(i) +
                              ": the later one is used");
        }
        _animKeysAndIndexInList[name] = static_cast<int>(i);
    }
}

int AnimatorParameterController::GetHashKey(const std::string& key) {
    // An unlisted name is hashed and appended first, so the lookup below finds it and later calls
    // reuse the entry.
    if (!_animKeysAndIndexInList.contains(key))
        AddParameterName(key);
    _value = _animKeysAndIndexInList.at(key);
    return animatorParameters.at(static_cast<size_t>(_value)).hashKey;
}

void AnimatorParameterController::AddParameterName(const std::string& keyToAdd) {
    animatorParameters.emplace_back(keyToAdd);
    // With three entries already listed, the new one gets index 3.
    _animKeysAndIndexInList[keyToAdd] = static_cast<int>(animatorParameters.size()) - 1;
}

}  // namespace game
