#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ProceduralClips.h"
#include "engine/core/Component.h"

namespace eng {

// Runs an AnimatorController on a character: parameters by name hash, one current state, and the
// pose of its procedural clip, which the engine puts on the mesh renderers under it for drawing
// (MeshRenderer::DrawMatrix) after the game's late updates. It advances in scaled time in OnUpdate; while
// disabled it stands still and set triggers wait for it. Setting or reading a parameter the
// controller lacks (or of the other type) does nothing, reads false, and logs the warning
// "Parameter '<name>' does not exist." once per animator and parameter ('#<hash>' when only the
// hash was given).
class Animator : public Component {
public:
    // FNV-1a, 32-bit (offset basis 2166136261, prime 16777619) over the name's bytes, the bits
    // returned as a signed int. Stable across runs, builds and platforms.
    static int StringToHash(std::string_view name);

    // Replaces the controller: every parameter takes its default, and the first state starts.
    void SetController(AnimatorController controller);

    // A trigger stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name);
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value);
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const;

    // The current state; empty name before a controller with states is set.
    const std::string& CurrentStateName() const;
    ProceduralClip CurrentClip() const;
    // Time in the current state over its duration: past 1 for a looping state, its whole part the
    // cycles completed.
    float NormalizedTime() const;
    // The pose of the last update. It holds still while the animator is disabled; a ragdoll that
    // turns the animator off is posed by its bodies, so the pose is not applied then.
    const AnimationPose& Pose() const { return _pose; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct Slot {
        int hash;
        std::string name;
        AnimatorParameterType type;
        bool value;
    };
    struct Condition {
        size_t slot;
        bool value;
    };
    struct Link {
        int from;  // state index; -1 for any state
        int to;
        std::vector<Condition> conditions;
        bool testsTrigger;
    };

    // The slot's index, or -1 after the warning.
    int FindSlot(int hash, AnimatorParameterType type, std::string_view nameForLog) const;
    void TakeFirstTransition();
    void EnterState(int state);
    void UpdatePose();

    AnimatorController _controller;
    std::vector<Slot> _slots;
    mutable std::unordered_set<int> _warnedHashes;  // mutable: reads warn too
    std::vector<Link> _links;
    int _state = -1;
    int _resumeState = -1;  // the looping state a one-shot returns to
    float _stateSeconds = 0.0f;
    AnimationPose _pose;
};

}  // namespace eng
