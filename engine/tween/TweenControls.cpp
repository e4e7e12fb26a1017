#include "engine/tween/TweenControls.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenState.h"

namespace eng {

template <class Self>
Self& TweenControls<Self>::SetId(int id) {
    if (const auto state = State())
        state->SetId(id);
    return This();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
    if (const auto state = State())
        state->SetIgnoreTimeScale(ignoreTimeScale);
    return This();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (const auto state = State())
        state->SetDelay(seconds);
    return This();
}

template <class Self>
Self& TweenControls<Self>::SetLink(const Object& owner) {
    if (const auto state = State())
        state->SetLink(owner);
    return This();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> call) {
    if (const auto state = State())
        state->SetOnStart(std::move(call));
    return This();
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> call) {
    if (const auto state = State())
        state->SetOnUpdate(std::move(call));
    return This();
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> call) {
    if (const auto state = State())
        state->SetOnComplete(std::move(call));
    return This();
}

template <class Self>
Self& TweenControls<Self>::Pause() {
    if (const auto state = State())
        state->Pause();
    return This();
}

template <class Self>
Self& TweenControls<Self>::Play() {
    if (const auto state = State())
        state->Play();
    return This();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    // The local shared pointer matters here: completion callbacks run inside Kill, and the state
    // must outlive them even if its owner lets go of it.
    if (const auto state = State())
        state->Kill(complete);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    const auto state = State();
    return state && state->IsActive();
}

// The member bodies are visible only in this source file, so each handle type needs its
// instantiation here; a new one without it would fail to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace eng
