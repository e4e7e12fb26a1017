#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Numbers read from loaded files (stores, data assets), checked before they are converted: a
// value that does not fit its type throws std::invalid_argument naming `where` (the field) and
// the value, instead of a conversion with undefined behaviour.
class JsonValues {
public:
    JsonValues() = delete;

    // An integer in [min, max], which lie within the range of int; a number with a fraction is refused.
    static int ReadInt(const nlohmann::json& value, const std::string& where, int64_t min, int64_t max);
    // A finite number that fits a float, in [min, max].
    static float ReadFloat(const nlohmann::json& value, const std::string& where, double min, double max);
    // A finite number that fits a float.
    static float ReadFloat(const nlohmann::json& value, const std::string& where);
};

}  // namespace eng
