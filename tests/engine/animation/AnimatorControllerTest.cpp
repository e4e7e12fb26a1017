/*
 * Checks that an animator controller can be described in two ways with one result: parsed from
 * JSON or built in code. The first test parses CHARACTER_JSON and compares it with the built-in
 * Character() controller, list by list and in order. The second feeds FromJson descriptions with
 * faults and requires an std::invalid_argument whose text points at the fault. No animator runs
 * here; controllers are built and read, never played.
 */
#include "engine/animation/AnimatorController.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The characters' controller as a level file would carry it.
constexpr const char* CHARACTER_JSON = R"({
  "parameters": [{"name": "jump", "type": "trigger"}, {"name": "flip", "type": "trigger"},
                 {"name": "run", "type": "bool"}],
  "states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 2.0},
             {"name": "Run", "clip": "Run", "durationSeconds": 0.6},
             {"name": "Jump", "clip": "Jump", "durationSeconds": 0.45, "loop": false},
             {"name": "Flip", "clip": "Flip", "durationSeconds": 0.7, "loop": false}],
  "transitions": [{"to": "Flip", "conditions": [{"parameter": "flip"}]},
                  {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump"}]},
                  {"from": "Run", "to": "Jump", "conditions": [{"parameter": "jump"}]},
                  {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "value": true}]},
                  {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "value": false}]}]
})";

// The comparison goes by index, so the order of entries is part of what must match. The JSON also
// leaves fields out: "loop" on Idle and Run, "from" on the Flip transition, and "value" on the
// trigger conditions. The defaults FromJson fills in must therefore equal what Character() sets.
TEST(AnimatorControllerTest, AFileDescribesTheSameControllerAsCode) {
    const eng::AnimatorController fromFile =
        eng::AnimatorController::FromJson(nlohmann::json::parse(CHARACTER_JSON));
    const eng::AnimatorController fromCode = eng::AnimatorController::Character();

    // Sizes are asserted, not just expected, because the loop indexes both lists with one counter;
    // a shorter list from the file would otherwise be read past its end.
    ASSERT_EQ(fromFile.Parameters().size(), fromCode.Parameters().size());
    for (size_t i = 0; i < fromCode.Parameters().size(); ++i) {
        // std::pair copies both elements, and the const reference keeps that temporary alive for
        // the loop body, so the two bindings stay valid.
        const auto& [file, code] = std::pair(fromFile.Parameters()[i], fromCode.Parameters()[i]);
        EXPECT_EQ(file.name, code.name);
        EXPECT_EQ(file.type, code.type);
        EXPECT_EQ(file.defaultValue, code.defaultValue);
    }
    ASSERT_EQ(fromFile.States().size(), fromCode.States().size());
    for (size_t i = 0; i < fromCode.States().size(); ++i) {
        const auto& [file, code] = std::pair(fromFile.States()[i], fromCode.States()[i]);
        EXPECT_EQ(file.name, code.name);
        EXPECT_EQ(file.clip, code.clip);
        EXPECT_FLOAT_EQ(file.durationSeconds, code.durationSeconds);
        EXPECT_EQ(file.loop, code.loop);
    }
    ASSERT_EQ(fromFile.Transitions().size(), fromCode.Transitions().size());
    for (size_t i = 0; i < fromCode.Transitions().size(); ++i) {
        const auto& [file, code] = std::pair(fromFile.Transitions()[i], fromCode.Transitions()[i]);
        EXPECT_EQ(file.from, code.from);
        EXPECT_EQ(file.to, code.to);
        ASSERT_EQ(file.conditions.size(), code.conditions.size());
        for (size_t c = 0; c < code.conditions.size(); ++c) {
            EXPECT_EQ(file.conditions[c].parameter, code.conditions[c].parameter);
            EXPECT_EQ(file.conditions[c].value, code.conditions[c].value);
        }
    }
}

// Each row pairs a description with a fragment its error must contain, often the path of the
// field, such as states[0].durationSeconds. The row with a "float" parameter also has an empty
// state list, so it fixes which fault is reported: the parameter's type.
TEST(AnimatorControllerTest, BadDescriptionsAreRefusedNamingTheFault) {
    const struct {
        const char* json;
        const char* named;
    } cases[] = {
        {R"({})", "states: missing"},
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "Idle", "clip": "Dance", "durationSeconds": 1}]})", "Dance"},
        {R"({"states": [{"name": "Idle", "clip": "Idle"}]})", "states[0].durationSeconds"},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 0}]})", "duration"},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 1},
                        {"name": "Idle", "clip": "Run", "durationSeconds": 1}]})",
         "\"Idle\" added twice"},
        {R"({"parameters": [{"name": "run", "type": "float"}], "states": []})", "parameters[0].type"},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 1, "loop": "yes"}]})",
         "states[0].loop"},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 1}],
             "transitions": [{"to": "Run"}]})",
         "unknown state \"Run\""},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 1}],
             "transitions": [{"to": "Idle", "conditions": [{"parameter": "jump"}]}]})",
         "unknown parameter \"jump\""},
        {R"({"states": [{"name": "Idle", "clip": "Idle", "durationSeconds": 1}],
             "transitions": [{"to": "Idle", "conditions": [{"value": true}]}]})",
         "transitions[0].conditions[0].parameter"},
    };
    for (const auto& c : cases) {
        // A description that is accepted fails the test without stopping the remaining rows.
        // Another exception type is not caught here and ends the whole test as a failure.
        try {
            eng::AnimatorController::FromJson(nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << "expected \"" << c.named << "\" in: " << error.what();
        }
    }
}

}  // namespace
