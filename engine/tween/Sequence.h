#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace eng {

class SequenceState;

// A handle to a sequence made by Tweens::NewSequence: steps played one after another. The
// default handle refers to nothing.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // Adds `tween` at the end. From now on the sequence plays it: the tween's own Pause, Play
    // and SetUpdate no longer count. A tween that has ended or is already in a sequence is
    // not added.
    Sequence& Append(const Tween& tween);
    // Adds a call that runs when the steps before it have ended.
    Sequence& AppendCallback(std::function<void()> call);
    // Adds a wait of `seconds`.
    Sequence& AppendInterval(float seconds);

private:
    friend class Tweens;
    explicit Sequence(const std::shared_ptr<SequenceState>& state);
    std::shared_ptr<SequenceState> Steps() const;
};

}  // namespace eng
