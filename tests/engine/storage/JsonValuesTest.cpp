#include <climits>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/JsonValues.h"

namespace {

using eng::JsonValues;

// Each read refuses with a message naming the field; values that would convert with undefined
// behaviour or truncate (beyond int, beyond float) are refused, not converted.
TEST(JsonValuesTest, MembersThatAreMissingWrongOrTooLargeAreNamed) {
    const nlohmann::json record = nlohmann::json::parse(R"({
        "count": 3, "huge": 4294967297, "half": 2.5, "speed": 1.5, "farAway": 1e300,
        "list": [1, 2.5], "badList": [1, "two"], "table": {}, "text": "x"})");
    EXPECT_EQ(JsonValues::IntMember(record, "count", 0, 10), 3);
    EXPECT_EQ(JsonValues::FloatMember(record, "speed"), 1.5f);
    EXPECT_EQ(JsonValues::FloatListMember(record, "list"), (std::vector<float>{1.0f, 2.5f}));
    EXPECT_TRUE(JsonValues::ObjectMember(record, "table").empty());
    struct Row {
        const char* name;
        void (*read)(const nlohmann::json&);
        const char* message;
    };
    const Row rows[] = {
        {"missing", [](const nlohmann::json& r) { JsonValues::IntMember(r, "none", 0, 1); }, "none: missing"},
        {"beyond int", [](const nlohmann::json& r) { JsonValues::IntMember(r, "huge", INT_MIN, INT_MAX); },
         "huge is 4294967297, not a whole number from -2147483648 to 2147483647"},
        {"a fraction", [](const nlohmann::json& r) { JsonValues::IntMember(r, "half", 0, 10); },
         "half is 2.5, not a whole number from 0 to 10"},
        {"out of range", [](const nlohmann::json& r) { JsonValues::IntMember(r, "count", 0, 2); },
         "count is 3, not a whole number from 0 to 2"},
        {"beyond float", [](const nlohmann::json& r) { JsonValues::FloatMember(r, "farAway"); },
         "farAway is 1e+300, not a number that fits a float"},
        {"not a number", [](const nlohmann::json& r) { JsonValues::FloatMember(r, "text"); },
         "text is \"x\", not a number that fits a float"},
        {"a list element", [](const nlohmann::json& r) { JsonValues::FloatListMember(r, "badList"); },
         "badList[1] is \"two\", not a number that fits a float"},
        {"not a list", [](const nlohmann::json& r) { JsonValues::FloatListMember(r, "count"); },
         "count is 3, not a list of numbers"},
        {"not an object", [](const nlohmann::json& r) { JsonValues::ObjectMember(r, "list"); },
         "list is a list of 2 elements, not an object"},
        {"not a record", [](const nlohmann::json& r) { JsonValues::Member(r["list"], "count"); },
         "expected an object holding count"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.read(record);
            ADD_FAILURE() << "read";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
        }
    }
}

}  // namespace
