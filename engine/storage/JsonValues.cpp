#include "engine/storage/JsonValues.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Strings longer than this are shown by their length.
constexpr size_t SHOWN_STRING_BYTES = 40;

std::string Count(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string JsonValues::Describe(const nlohmann::json& value) {
    if (value.is_array())
        return value.empty() ? "an empty list" : "a list of " + Count(value.size(), "element", "elements");
    if (value.is_object())
        return value.empty() ? "an empty object" : "an object of " + Count(value.size(), "member", "members");
    if (value.is_string() && value.get_ref<const std::string&>().size() > SHOWN_STRING_BYTES)
        return "a string of " + Count(value.get_ref<const std::string&>().size(), "byte", "bytes");
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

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
        throw std::invalid_argument(where + " is " + Describe(value) + ", not a whole number from " +
                                    std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int>(number);
}

float JsonValues::ReadFloat(const nlohmann::json& value, const std::string& where, double min, double max) {
    const double number = value.is_number() ? value.get<double>() : NAN;
    if (!(number >= min && number <= max)) {
        throw std::invalid_argument(where + " is " + Describe(value) + ", not a number from " +
                                    nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump());
    }
    return static_cast<float>(number);
}

float JsonValues::ReadFloat(const nlohmann::json& value, const std::string& where) {
    const double number = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(number) || std::fabs(number) > FLT_MAX)
        throw std::invalid_argument(where + " is " + Describe(value) + ", not a number that fits a float");
    return static_cast<float>(number);
}

// The result refers into `record` and is valid only as long as that is.
const nlohmann::json& JsonValues::Member(const nlohmann::json& record, const std::string& field) {
    if (!record.is_object())
        throw std::invalid_argument("expected an object holding " + field);
    const auto it = record.find(field);
    if (it == record.end())
        throw std::invalid_argument(field + ": missing");
    return *it;
}

const nlohmann::json& JsonValues::ObjectMember(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Member(record, field);
    if (!value.is_object())
        throw std::invalid_argument(field + " is " + Describe(value) + ", not an object");
    return value;
}

int JsonValues::IntMember(const nlohmann::json& record, const std::string& field, int64_t min, int64_t max) {
    return ReadInt(Member(record, field), field, min, max);
}

float JsonValues::FloatMember(const nlohmann::json& record, const std::string& field) {
    return ReadFloat(Member(record, field), field);
}

std::vector<float> JsonValues::FloatListMember(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Member(record, field);
    if (!value.is_array())
        throw std::invalid_argument(field + " is " + Describe(value) + ", not a list of numbers");
    std::vector<float> numbers;
    numbers.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        numbers.push_back(ReadFloat(value[i], field + "[" + std::to_string(i) + "]"));
    return numbers;
}

}  // namespace eng
