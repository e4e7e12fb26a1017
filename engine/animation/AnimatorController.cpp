/*
 * Builds the description of an animation state machine, either through chained Add calls or from
 * JSON. Both ways pass through the same Add methods, which refuse duplicate names, unusable
 * durations and references to unknown names by throwing std::invalid_argument. Parameters and
 * states must therefore be added before the transitions that name them. The finished lists keep
 * the order of adding, and Animator depends on it: the first state is where it starts, and earlier
 * transitions win.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// Returns a reference into the given object, so that object must outlive the result. The path only
// serves the message, as in "states[1].clip: missing".
const nlohmann::json& Field(const nlohmann::json& object, const std::string& path, const char* key) {
    const auto it = object.find(key);
    if (it == object.end())
        throw std::invalid_argument(path + "." + key + ": missing");
    return *it;
}

std::string StringField(const nlohmann::json& object, const std::string& path, const char* key) {
    const nlohmann::json& value = Field(object, path, key);
    if (!value.is_string())
        throw std::invalid_argument(path + "." + key + ": expected a string");
    return value.get<std::string>();
}

// Only an absent key gives the fallback; a key present with null or a number is an error.
bool BoolField(const nlohmann::json& object, const std::string& path, const char* key, bool fallback) {
    if (!object.contains(key))
        return fallback;
    const nlohmann::json& value = object.at(key);
    if (!value.is_boolean())
        throw std::invalid_argument(path + "." + key + ": expected true or false");
    return value.get<bool>();
}

const nlohmann::json& ListField(const nlohmann::json& object, const char* key, bool required) {
    // Static, so that the reference returned for an absent list stays valid after the call.
    static const nlohmann::json EMPTY = nlohmann::json::array();
    if (!object.contains(key)) {
        if (required)
            throw std::invalid_argument(std::string(key) + ": missing");
        return EMPTY;
    }
    const nlohmann::json& value = object.at(key);
    if (!value.is_array())
        throw std::invalid_argument(std::string(key) + ": expected a list");
    return value;
}

// Paths nest by joining: the first condition of the third transition reads
// "transitions[2].conditions[0]".
std::string ItemPath(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

const nlohmann::json& Item(const nlohmann::json& list, const std::string& path, size_t index) {
    const nlohmann::json& item = list[index];
    if (!item.is_object())
        throw std::invalid_argument(path + ": expected an object");
    return item;
}

}  // namespace

// Bools and triggers share one set of names, so a bool and a trigger may not have the same one.
// The check runs before the name is moved from.
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    if (FindParameter(name) >= 0)
        throw std::invalid_argument("parameter \"" + name + "\" added twice");
    _parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    if (FindParameter(name) >= 0)
        throw std::invalid_argument("parameter \"" + name + "\" added twice");
    _parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorController& AnimatorController::AddState(State state) {
    if (FindState(state.name) >= 0)
        throw std::invalid_argument("state \"" + state.name + "\" added twice");
    // Written as a negation so that NaN is refused too, as every comparison with it is false.
    // Animator divides by this duration.
    if (!(state.durationSeconds > 0.0f)) {
        throw std::invalid_argument("state \"" + state.name + "\": duration must be positive");
    }
    _states.push_back(std::move(state));
    return *this;
}

// Everything is checked before the transition is stored, so a throw leaves the controller as it
// was. Animator relies on these checks when it turns the names into indices without testing for
// -1.
AnimatorController& AnimatorController::AddTransition(Transition transition) {
    if (!transition.from.empty() && FindState(transition.from) < 0) {
        throw std::invalid_argument("transition from unknown state \"" + transition.from + "\"");
    }
    if (FindState(transition.to) < 0) {
        throw std::invalid_argument("transition to unknown state \"" + transition.to + "\"");
    }
    for (const Condition& condition : transition.conditions) {
        if (FindParameter(condition.parameter) < 0) {
            throw std::invalid_argument("transition to \"" + transition.to + "\" tests unknown parameter \"" +
                                        condition.parameter + "\"");
        }
    }
    _transitions.push_back(std::move(transition));
    return *this;
}

// Reads parameters, then states, then transitions, whatever their order in the JSON, because
// AddTransition looks up the other two. Any failure throws, and the half-built controller is
// dropped with it.
AnimatorController AnimatorController::FromJson(const nlohmann::json& data) {
    if (!data.is_object())
        throw std::invalid_argument("animator controller: expected an object");
    AnimatorController controller;
    const nlohmann::json& parameters = ListField(data, "parameters", false);
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string path = ItemPath("parameters", i);
        const nlohmann::json& item = Item(parameters, path, i);
        std::string name = StringField(item, path, "name");
        const std::string type = StringField(item, path, "type");
        if (type == "bool") {
            controller.AddBool(std::move(name), BoolField(item, path, "default", false));
        } else if (type == "trigger") {
            controller.AddTrigger(std::move(name));
        } else {
            throw std::invalid_argument(path + ".type: expected \"bool\" or \"trigger\"");
        }
    }
    // At least one state is required, and the first one listed becomes the starting state.
    const nlohmann::json& states = ListField(data, "states", true);
    if (states.empty())
        throw std::invalid_argument("states: at least one state is needed");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string path = ItemPath("states", i);
        const nlohmann::json& item = Item(states, path, i);
        const nlohmann::json& duration = Field(item, path, "durationSeconds");
        if (!duration.is_number())
            throw std::invalid_argument(path + ".durationSeconds: expected a number");
        // A state loops unless it says otherwise, so one-shots need an explicit "loop": false.
        controller.AddState({StringField(item, path, "name"),
                             ProceduralClips::FromName(StringField(item, path, "clip")),
                             duration.get<float>(), BoolField(item, path, "loop", true)});
    }
    const nlohmann::json& transitions = ListField(data, "transitions", false);
    for (size_t i = 0; i < transitions.size(); ++i) {
        const std::string path = ItemPath("transitions", i);
        const nlohmann::json& item = Item(transitions, path, i);
        Transition transition;
        // Leaving out "from" gives a transition from any state, as does an empty string.
        if (item.contains("from"))
            transition.from = StringField(item, path, "from");
        transition.to = StringField(item, path, "to");
        const nlohmann::json& conditions = ListField(item, "conditions", false);
        for (size_t c = 0; c < conditions.size(); ++c) {
            const std::string conditionPath = path + "." + ItemPath("conditions", c);
            const nlohmann::json& condition = Item(conditions, conditionPath, c);
            // The value defaults to true, so a condition may name just its parameter. For a
            // trigger Animator ignores the value and tests whether it is set.
            transition.conditions.push_back({StringField(condition, conditionPath, "parameter"),
                                             BoolField(condition, conditionPath, "value", true)});
        }
        controller.AddTransition(std::move(transition));
    }
    return controller;
}

AnimatorController AnimatorController::Character() {
    AnimatorController controller;
    controller.AddTrigger("jump").AddTrigger("flip").AddBool("run");
    // Idle comes first and is therefore the starting state. Jump and Flip do not loop, so they
    // need no transition back: Animator returns them to the last looping state.
    controller.AddState({"Idle", ProceduralClip::Idle, 2.0f, true})
        .AddState({"Run", ProceduralClip::Run, 0.6f, true})
        .AddState({"Jump", ProceduralClip::Jump, 0.45f, false})
        .AddState({"Flip", ProceduralClip::Flip, 0.7f, false});
    // A hit's flip cuts into anything; a collect's jump waits for the looping states, so a jump during
    // a jump or a flip plays once that one has landed instead of cutting it short.
    controller.AddTransition({"", "Flip", {{"flip"}}})
        .AddTransition({"Idle", "Jump", {{"jump"}}})
        .AddTransition({"Run", "Jump", {{"jump"}}})
        .AddTransition({"Idle", "Run", {{"run", true}}})
        .AddTransition({"Run", "Idle", {{"run", false}}});
    return controller;
}

// Gives the position in order of adding, or -1 when there is none. Names are unique, so the first
// match is the only one; an empty name is looked up like any other, which is why callers handle
// the any-state case first.
int AnimatorController::FindState(std::string_view name) const {
    const auto it =
        std::find_if(_states.begin(), _states.end(), [name](const auto& s) { return s.name == name; });
    return it == _states.end() ? -1 : static_cast<int>(it - _states.begin());
}

// The position is also the parameter's slot index in Animator, which fills its slots in this same
// order.
int AnimatorController::FindParameter(std::string_view name) const {
    const auto it = std::find_if(_parameters.begin(), _parameters.end(),
                                 [name](const auto& p) { return p.name == name; });
    return it == _parameters.end() ? -1 : static_cast<int>(it - _parameters.begin());
}

}  // namespace eng
