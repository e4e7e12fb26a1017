#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// Required fields of an economy asset's records. Each throws std::invalid_argument naming the
// field when it is missing or of the wrong kind, so a damaged asset says what is wrong.
class JsonFields {
public:
    JsonFields() = delete;

    static int Int(const nlohmann::json& record, const std::string& field);
    static float Float(const nlohmann::json& record, const std::string& field);
    static std::vector<float> FloatList(const nlohmann::json& record, const std::string& field);
    static const nlohmann::json& Object(const nlohmann::json& record, const std::string& field);
};

}  // namespace game
