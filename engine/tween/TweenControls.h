#pragma once

#include <functional>
#include <memory>

namespace eng {

class Object;
class TweenState;

// The controls that tweens and sequences share. A handle is a weak view: once the tween has
// ended (or Engine::Reset has run) every call on it does nothing and IsActive is false, so a
// handle may be kept and used at any time. Setters return the handle for chaining.
template <class Self>
class TweenControls {
public:
    // An id that Tweens::Kill finds it by; several tweens may share one.
    Self& SetId(int id);
    // True: it plays on unscaled time and goes on while the time scale is 0. Tweens and
    // sequences play on scaled time unless told otherwise.
    Self& SetUpdate(bool ignoreTimeScale);
    // Seconds of its clock to wait before it starts; the start values are taken after the wait.
    Self& SetDelay(float seconds);
    // Stops it quietly (no callback) once `owner` is destroyed, by one of its own callbacks too:
    // none of that step's later callbacks runs. Link every tween whose callbacks reach into an
    // object that may be destroyed while it plays.
    Self& SetLink(const Object& owner);
    // Runs once, when it starts playing (after its delay).
    Self& OnStart(std::function<void()> call);
    // Runs after every step it plays, the last one included.
    Self& OnUpdate(std::function<void()> call);
    // Runs once, when it reaches its end or is killed with completion.
    Self& OnComplete(std::function<void()> call);
    Self& Pause();
    // Resumes a paused tween; its clock runs again from the next frame.
    Self& Play();
    // Stops it; with `complete` it first jumps to its end and runs its remaining callbacks.
    void Kill(bool complete = false);
    // False once it has completed, been killed or lost its target.
    bool IsActive() const;

protected:
    TweenControls() = default;
    explicit TweenControls(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}
    std::shared_ptr<TweenState> State() const { return _state.lock(); }
    Self& This() { return static_cast<Self&>(*this); }

private:
    std::weak_ptr<TweenState> _state;
};

}  // namespace eng
