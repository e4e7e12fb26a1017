#include "engine/storage/JsonValues.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace eng {

int JsonValues::ReadInt(const nlohmann::json& value, const std::string& where, int64_t min, int64_t max) {
    bool whole = false;
    int64_t number = 0;
    if (value.is_number_unsigned()) {
        whole = value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
        number = whole ? static_cast<int64_t>(value.get<uint64_t>()) : 0;
    } else if (value.is_number_integer()) {
        whole = true;
        number = value.get<int64_t>();
    }
    if (!whole || number < min || number > max) {
        throw std::invalid_argument(where + " is " + value.dump() + ", not a whole number from " +
                                    std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int>(number);
}

float JsonValues::ReadFloat(const nlohmann::json& value, const std::string& where, double min, double max) {
    const double number = value.is_number() ? value.get<double>() : NAN;
    if (!(number >= min && number <= max)) {
        throw std::invalid_argument(where + " is " + value.dump() + ", not a number from " +
                                    nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump());
    }
    return static_cast<float>(number);
}

float JsonValues::ReadFloat(const nlohmann::json& value, const std::string& where) {
    const double number = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        throw std::invalid_argument(where + " is " + value.dump() + ", not a number that fits a float");
    return static_cast<float>(number);
}

}  // namespace eng
