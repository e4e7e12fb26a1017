/*
 * Reads typed fields from a JSON record, with one shared lookup and a separate type check per
 * reader. Required rejects a record that is not an object and a missing field; each reader then
 * tests the kind before converting. Wrong-kind messages quote the offending value as JSON text.
 */
#include "game/economy/JsonFields.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace game {

namespace {

const nlohmann::json& Required(const nlohmann::json& record, const std::string& field) {
    if (!record.is_object())
        throw std::invalid_argument("expected an object holding " + field);
    const auto it = record.find(field);
    if (it == record.end())
        throw std::invalid_argument(field + ": missing");
    // A reference into the record, not a copy, so it must not outlive the record; Object passes
    // the same reference on.
    return *it;
}

}  // namespace

int JsonFields::Int(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Required(record, field);
    // The test is on the JSON kind, not the value: 3 passes, but 3.0 is stored as a float and is
    // refused.
    if (!value.is_number_integer())
        throw std::invalid_argument(field + ": " + value.dump() + " is not a whole number");
    return value.get<int>();
}

float JsonFields::Float(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Required(record, field);
    // Whole numbers pass too, so 5 is read as 5.0.
    if (!value.is_number())
        throw std::invalid_argument(field + ": " + value.dump() + " is not a number");
    return value.get<float>();
}

std::vector<float> JsonFields::FloatList(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Required(record, field);
    if (!value.is_array())
        throw std::invalid_argument(field + ": " + value.dump() + " is not a list of numbers");
    std::vector<float> numbers;
    for (const nlohmann::json& number : value) {
        // One bad element rejects the whole list, and the message quotes that element alone. An
        // empty list is accepted and gives an empty vector.
        if (!number.is_number())
            throw std::invalid_argument(field + ": " + number.dump() + " is not a number");
        numbers.push_back(number.get<float>());
    }
    return numbers;
}

const nlohmann::json& JsonFields::Object(const nlohmann::json& record, const std::string& field) {
    const nlohmann::json& value = Required(record, field);
    if (!value.is_object())
        throw std::invalid_argument(field + ": " + value.dump() + " is not an object");
    return value;
}

}  // namespace game
