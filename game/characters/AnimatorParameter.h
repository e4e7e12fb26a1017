#pragma once

#include <string>

namespace game {

// One animation-controller parameter: its name and that name's parameter hash.
class AnimatorParameter {
public:
    int hashKey = 0;
    std::string parameterName;

    AnimatorParameter() = default;
    explicit AnimatorParameter(std::string name);

    // Hashes the name and writes the error-level line "HASH KEY OF <name> is <hash>".
    void CalculateHashKey();
};

}  // namespace game
