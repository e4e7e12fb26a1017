#pragma once

#include <optional>
#include <string_view>

#include "engine/tween/EaseType.h"

namespace eng {

// Ease kinds by name, as level files and data assets write them ("Linear", "InOutQuad", ...).
class EaseNames {
public:
    // The kind's name, exactly as the enumerator is spelled.
    static std::string_view Name(EaseType type);
    // The kind of that name (case-sensitive); empty for any other text.
    static std::optional<EaseType> Parse(std::string_view name);
};

}  // namespace eng
