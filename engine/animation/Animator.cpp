#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/animation/detail/PoseSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr uint32_t FNV_OFFSET_BASIS = 2166136261u;
constexpr uint32_t FNV_PRIME = 16777619u;

const std::string NO_STATE;

// State times are float sums of frame times; the epsilon keeps a 0.45 s clip at 60 frames per second
// from outliving its 27th frame through rounding.
constexpr float END_EPSILON_SECONDS = 1e-4f;

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = FNV_OFFSET_BASIS;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= FNV_PRIME;
    }
    return static_cast<int>(hash);
}

void Animator::OnCreate() {
    // Made here rather than at the first frame: a system added while the engine walks its systems
    // would disturb that walk.
    Engine::System<PoseSystem>().Add(*this);
}

void Animator::SetController(AnimatorController controller) {
    _controller = std::move(controller);
    _slots.clear();
    // A new controller has other parameters, so each missing one may warn again.
    _warnedHashes.clear();
    for (const AnimatorController::Parameter& parameter : _controller.Parameters()) {
        _slots.push_back(
            {StringToHash(parameter.name), parameter.name, parameter.type, parameter.defaultValue});
    }
    _links.clear();
    for (const AnimatorController::Transition& transition : _controller.Transitions()) {
        // An empty source name means any state and becomes -1. The other names were checked when
        // the transition was added, so these lookups find an index.
        Link link{transition.from.empty() ? -1 : _controller.FindState(transition.from),
                  _controller.FindState(transition.to),
                  {},
                  false};
        for (const AnimatorController::Condition& condition : transition.conditions) {
            const int index = _controller.FindParameter(condition.parameter);
            link.conditions.push_back({static_cast<size_t>(index), condition.value});
            link.testsTrigger |= _slots[index].type == AnimatorParameterType::Trigger;
        }
        _links.push_back(std::move(link));
    }
    _state = -1;
    // Forgotten along with the state, since an index into the old controller's states means
    // nothing in the new one.
    _resumeState = -1;
    if (!_controller.States().empty())
        EnterState(0);
    UpdatePose();
}

// Hash and type must both match, so a bool asked for as a trigger counts as missing. Warnings are
// remembered by hash alone: once a hash has warned, a later miss with the other type is silent.
int Animator::FindSlot(int hash, AnimatorParameterType type, std::string_view nameForLog) const {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].hash == hash && _slots[i].type == type)
            return static_cast<int>(i);
    }
    if (_warnedHashes.insert(hash).second) {
        std::string shown(nameForLog);
        if (shown.empty())
            shown.append("#").append(std::to_string(hash));
        Log::Warning("Parameter '" + shown + "' does not exist. (" + GetSceneObject().Name() + ")");
    }
    return -1;
}

void Animator::SetTrigger(int hash) {
    if (const int slot = FindSlot(hash, AnimatorParameterType::Trigger, {}); slot >= 0)
        _slots[slot].value = true;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int slot = FindSlot(StringToHash(name), AnimatorParameterType::Trigger, name); slot >= 0) {
        _slots[slot].value = true;
    }
}

void Animator::ResetTrigger(int hash) {
    if (const int slot = FindSlot(hash, AnimatorParameterType::Trigger, {}); slot >= 0)
        _slots[slot].value = false;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int slot = FindSlot(StringToHash(name), AnimatorParameterType::Trigger, name); slot >= 0) {
        _slots[slot].value = false;
    }
}

void Animator::SetBool(int hash, bool value) {
    if (const int slot = FindSlot(hash, AnimatorParameterType::Bool, {}); slot >= 0)
        _slots[slot].value = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int slot = FindSlot(StringToHash(name), AnimatorParameterType::Bool, name); slot >= 0) {
        _slots[slot].value = value;
    }
}

bool Animator::GetBool(int hash) const {
    const int slot = FindSlot(hash, AnimatorParameterType::Bool, {});
    return slot >= 0 && _slots[slot].value;
}

bool Animator::GetBool(std::string_view name) const {
    const int slot = FindSlot(StringToHash(name), AnimatorParameterType::Bool, name);
    return slot >= 0 && _slots[slot].value;
}

// The reference points into the controller, so it does not survive the next SetController.
const std::string& Animator::CurrentStateName() const {
    return _state >= 0 ? _controller.States()[_state].name : NO_STATE;
}

ProceduralClip Animator::CurrentClip() const {
    return _state >= 0 ? _controller.States()[_state].clip : ProceduralClip::Idle;
}

float Animator::NormalizedTime() const {
    return _state >= 0 ? _stateSeconds / _controller.States()[_state].durationSeconds : 0.0f;
}

void Animator::OnUpdate() {
    if (_state < 0)
        return;
    // Transitions come before the time step, so a state entered here already advances by this
    // frame's delta and shows its pose in the same update.
    TakeFirstTransition();
    _stateSeconds += Time::DeltaTime();
    const AnimatorController::State& state = _controller.States()[_state];
    // A finished one-shot returns to the last looping state entered, or to the first state if
    // there was none. Time beyond its end is dropped, as the next state starts at 0.
    if (!state.loop && _stateSeconds + END_EPSILON_SECONDS >= state.durationSeconds)
        EnterState(_resumeState >= 0 ? _resumeState : 0);
    UpdatePose();
}

// Links are tried in the order they were added, so that order is their priority.
void Animator::TakeFirstTransition() {
    for (const Link& link : _links) {
        if (link.from >= 0 && link.from != _state)
            continue;
        // A bool that stays true would restart its own state on every update. A trigger is used up
        // when taken, so it may restart the state it leads to.
        if (link.to == _state && !link.testsTrigger)
            continue;
        // A link without conditions holds at once.
        bool holds = true;
        for (const Condition& condition : link.conditions) {
            const Slot& slot = _slots[condition.slot];
            const bool wanted = slot.type == AnimatorParameterType::Trigger ? true : condition.value;
            holds = holds && slot.value == wanted;
        }
        if (!holds)
            continue;
        // Only the triggers of the link taken are used up; others stay set and wait for a link
        // that tests them.
        for (const Condition& condition : link.conditions) {
            Slot& slot = _slots[condition.slot];
            if (slot.type == AnimatorParameterType::Trigger)
                slot.value = false;
        }
        EnterState(link.to);
        return;
    }
}

void Animator::EnterState(int state) {
    _state = state;
    _stateSeconds = 0.0f;
    // One-shots are not recorded, so a jump cut by a flip still leads back to the looping state
    // before both.
    if (_controller.States()[state].loop)
        _resumeState = state;
}

void Animator::UpdatePose() {
    if (_state < 0) {
        _pose = {};
        return;
    }
    const AnimatorController::State& state = _controller.States()[_state];
    const float progress = _stateSeconds / state.durationSeconds;
    // A loop keeps only the fraction: 1.5 s into a 0.6 s cycle is 2.5 cycles, so phase 0.5. A
    // one-shot stops at 1 and does not wrap to its start.
    const float phase = state.loop ? progress - std::floor(progress) : std::min(progress, 1.0f);
    _pose = ProceduralClips::Evaluate(state.clip, phase);
}

}  // namespace eng
