#include "engine/tween/Sequence.h"

#include <memory>
#include <utility>

#include "engine/tween/detail/PropertyTweenState.h"
#include "engine/tween/detail/SequenceState.h"
#include "engine/tween/detail/TweenBlocks.h"

namespace eng {

Sequence::Sequence(const std::shared_ptr<SequenceState>& state) : TweenControls(state) {}

Sequence& Sequence::Append(const Tween& tween) {
    const auto sequence = Steps();
    const auto step = tween.Property();
    // A tween that is no longer active or already nested is passed over without a message, so it
    // is not added a second time.
    if (sequence && sequence->IsActive() && step && step->IsActive() && !step->IsNested())
        sequence->Append(step);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    const auto sequence = Steps();
    if (!sequence || !sequence->IsActive())
        return *this;
    auto step = TweenBlocks::MakeState<PropertyTweenState>("Sequence callback", 0.0, nullptr);
    step->SetOnComplete(std::move(call));
    sequence->Append(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    const auto sequence = Steps();
    if (sequence && sequence->IsActive())
        sequence->Append(TweenBlocks::MakeState<PropertyTweenState>("Sequence interval", seconds, nullptr));
    return *this;
}

// Every Sequence handle is made over a SequenceState.
std::shared_ptr<SequenceState> Sequence::Steps() const {
    // The cast is unchecked and relies on that; a null State() stays null, which the callers test
    // for.
    return std::static_pointer_cast<SequenceState>(State());
}

}  // namespace eng
