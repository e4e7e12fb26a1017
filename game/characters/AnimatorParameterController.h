#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/characters/AnimatorParameter.h"

namespace game {

// Parameter names and their hashes, looked up by name; a name it lacks is added on first use.
class AnimatorParameterController {
public:
    // Scene data; names must be distinct.
    std::vector<AnimatorParameter> animatorParameters;

    // Rebuilds the name table, hashing every listed parameter in list order; a name listed twice
    // is reported, and its later entry is the one looked up.
    void CalculateKeys();
    int GetHashKey(const std::string& key);
    void AddParameterName(const std::string& keyToAdd);

private:
    std::unordered_map<std::string, int> _animKeysAndIndexInList;
    int _value = 0;
};

}  // namespace game
