#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/ProceduralClips.h"

namespace eng {

enum class AnimatorParameterType { Bool, Trigger };

// The description an Animator runs: parameters, states (the first added is where it starts) and
// transitions. A value: every Animator keeps its own copy. Rules the Animator applies:
//   - each update takes at most one transition, the first in declaration order whose source matches
//     and whose conditions all hold; it resets the triggers it tested;
//   - a transition into the current state fires only when it tests a trigger (so "any state -> Run
//     while run" does not restart Run every frame, while "any state -> Flip on flip" restarts a flip);
//   - a one-shot state that reaches its end returns to the looping state it interrupted.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool defaultValue = false;  // bools only
    };

    struct State {
        std::string name;
        ProceduralClip clip = ProceduralClip::Idle;
        float durationSeconds = 1.0f;  // one cycle of a looping state, the whole of a one-shot
        bool loop = true;
    };

    // Holds while a trigger is set, or while a bool equals `value`.
    struct Condition {
        std::string parameter;
        bool value = true;  // bools only
    };

    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;  // all must hold
    };

    // The builders throw std::invalid_argument for a duplicate name, a non-positive duration, or a
    // transition that names a state or parameter not added before it.
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddState(State state);
    AnimatorController& AddTransition(Transition transition);

    // Reads {"parameters": [{"name", "type": "bool"|"trigger", "default"}], "states": [{"name",
    // "clip", "durationSeconds", "loop"}], "transitions": [{"from", "to", "conditions": [{"parameter",
    // "value"}]}]}; "default", "loop" (true), "from" (any state), "conditions" and "value" (true) are
    // optional. Throws std::invalid_argument naming the first bad field.
    static AnimatorController FromJson(const nlohmann::json& data);

    // The characters' controller: triggers "jump" and "flip", bool "run"; states "Idle" (loop 2 s,
    // the start), "Run" (loop 0.6 s), "Jump" (0.45 s) and "Flip" (0.7 s); any state -> Flip on
    // flip, Idle or Run -> Jump on jump, Idle -> Run while run, Run -> Idle while not run.
    static AnimatorController Character();

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    // Index into States() or Parameters(), or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
};

}  // namespace eng
