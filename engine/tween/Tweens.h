#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/tween/EaseType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeSettings.h"
#include "engine/tween/Tween.h"

namespace eng {

class Component;
class ITweenTarget;
class Node;

// Where game code starts tweens, sequences and delayed calls. A tween starts playing in the
// tween phase of the frame after the one it was made in (a tween made inside a tween callback
// too), takes its start values then, follows out-quad unless told otherwise and plays on
// scaled time, so it stands still while the time scale is 0. Node and UI tweens stop quietly
// when their object is destroyed. Each call returns a handle for chained settings.
class Tweens {
public:
    // Moves the node's world position to `target`.
    static Tween Move(Node& node, glm::vec3 target, float durationSeconds);
    // Moves one axis of the world position; the other two are left to whatever else moves them.
    static Tween MoveX(Node& node, float target, float durationSeconds);
    static Tween MoveY(Node& node, float target, float durationSeconds);
    static Tween MoveZ(Node& node, float target, float durationSeconds);
    // The same in the parent's space.
    static Tween LocalMove(Node& node, glm::vec3 target, float durationSeconds);
    static Tween LocalMoveX(Node& node, float target, float durationSeconds);
    static Tween LocalMoveY(Node& node, float target, float durationSeconds);
    static Tween LocalMoveZ(Node& node, float target, float durationSeconds);
    // Carries the local position to `target` along the ease while hopping `jumpCount` times,
    // each hop peaking `jumpPower` above the straight path; ends exactly on `target`.
    static Tween LocalJump(Node& node, glm::vec3 target, float jumpPower, int jumpCount,
                           float durationSeconds);
    // Shakes the local rotation about where it stands at the start and ends back on it. The
    // swings come from eng::Random, so a seeded run repeats them.
    static Tween ShakeRotation(Node& node, const ShakeSettings& settings);
    // Carries a value from `from` to `to`, handing it to `onValue` at every step. Link it
    // (SetLink) to the object `onValue` reaches into.
    static Tween Float(float from, float to, float durationSeconds, std::function<void(float)> onValue);
    // Carries a 2-vector property of `owner` (read through `get` at the start, written through
    // `set` at every step) to `target`; stops quietly with `owner`. `kind` names it in the log.
    // Modules above the tweens build theirs on it (UiTweens::AnchorMove).
    static Tween Vector2(Component& owner, const char* kind, std::function<glm::vec2()> get,
                         std::function<void(glm::vec2)> set, glm::vec2 target, float durationSeconds);
    // Runs `call` after `delaySeconds`: unscaled time by default, so it goes on while the time
    // scale is 0. The call is the tween's completion callback, so Kill(id, true) runs it at once.
    // Link it (SetLink) to the object `call` reaches into.
    static Tween DelayedCall(float delaySeconds, std::function<void()> call, bool ignoreTimeScale = true);
    // An empty sequence, playing; fill it with Append in the same frame.
    static Sequence NewSequence();

    // Kills every active tween and sequence with `id`, also inside sequences; with `complete`
    // each first jumps to its end and runs its remaining callbacks. Returns how many.
    static int Kill(int id, bool complete = false);
    // Active tweens and sequences (steps of sequences not counted).
    static int ActiveCount();

private:
    // Hands a new tween to the TweenSystem; `description` names it in the log.
    static Tween Start(std::string description, float durationSeconds, std::unique_ptr<ITweenTarget> target);
};

}  // namespace eng
