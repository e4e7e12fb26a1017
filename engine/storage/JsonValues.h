#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Values read from loaded files (stores, data assets), checked before they are converted: a
// value that is missing, of the wrong kind or does not fit its type throws
// std::invalid_argument naming `where` (the field) and the value, instead of a conversion with
// undefined behaviour or a silent truncation.
class JsonValues {
public:
    JsonValues() = delete;

    // A value as messages show it: a number, true, false, null or a short string as written;
    // anything larger by its kind and size ("a list of 3", "an object of 2 members"), never in full.
    static std::string Describe(const nlohmann::json& value);

    // An integer in [min, max], which lie within the range of int; a number with a fraction is refused.
    static int ReadInt(const nlohmann::json& value, const std::string& where, int64_t min, int64_t max);
    // A finite number that fits a float, in [min, max].
    static float ReadFloat(const nlohmann::json& value, const std::string& where, double min, double max);
    // A finite number that fits a float.
    static float ReadFloat(const nlohmann::json& value, const std::string& where);

    // Required members of a record, named by `field` in messages ("<field>: missing").
    static const nlohmann::json& Member(const nlohmann::json& record, const std::string& field);
    static const nlohmann::json& ObjectMember(const nlohmann::json& record, const std::string& field);
    static int IntMember(const nlohmann::json& record, const std::string& field, int64_t min, int64_t max);
    static float FloatMember(const nlohmann::json& record, const std::string& field);
    // A list of numbers that fit a float; an element is named "<field>[<index>]".
    static std::vector<float> FloatListMember(const nlohmann::json& record, const std::string& field);
};

}  // namespace eng
