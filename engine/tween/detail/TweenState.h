#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

// The life of one tween or sequence behind the Tween and Sequence handles. The TweenSystem owns
// it, or the sequence it was appended to. Times are seconds of its own clock: scaled time, or
// unscaled time when it ignores the time scale.
//
// Waiting (its delay) -> Running -> Done, or Killed at any point before; a kill with completion
// passes through Completing. Callbacks run guarded: an exception is logged and play goes on.
class TweenState {
public:
    // Clocks are sums of frame times; the epsilon keeps a 0.1 s tween at 60 frames per second
    // from slipping a frame through rounding.
    static constexpr double TIME_EPSILON = 1e-6;

    // `description` names it in the log, as "<object>/<kind>".
    explicit TweenState(std::string description);
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Waiting or running: not yet completed, killed or stopped by its target's destruction.
    bool IsActive() const { return _phase == Phase::Waiting || _phase == Phase::Running; }
    // True when it was stopped because the object it drives has been destroyed.
    bool LostTarget() const { return _lostTarget; }
    // True when the object it drives, or the one it is linked to, has been destroyed.
    virtual bool TargetGone() const;

    const std::optional<int>& Id() const { return _id; }
    void SetId(int id) { _id = id; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }
    void SetDelay(double seconds) { _delaySeconds = seconds; }
    void SetLink(const Object& owner) { _link = Ref<const Object>(owner); }
    void SetOnStart(std::function<void()> call) { _onStart = std::move(call); }
    void SetOnUpdate(std::function<void()> call) { _onUpdate = std::move(call); }
    void SetOnComplete(std::function<void()> call) { _onComplete = std::move(call); }

    bool IsPaused() const { return _paused; }
    void Pause() { _paused = true; }
    // Resumes a paused tween; its clock runs again from the next frame.
    void Play();
    // The frame at whose end its clock starts: the frame it was made in, or last played in.
    int64_t ClockFrame() const { return _clockFrame; }
    // A tween inside a sequence is played by the sequence, not by the TweenSystem.
    bool IsNested() const { return _nested; }
    void MarkNested() { _nested = true; }

    // Plays `deltaSeconds` of its clock. Returns the time left over when it reached its end in
    // this call; nothing while it plays on, or when it stopped.
    std::optional<double> Advance(double deltaSeconds);
    // Stops it. With `complete` it first jumps to its end and runs the callbacks the rest of its
    // play would have run (starting it first if it had not started).
    void Kill(bool complete);
    // Stops it quietly, running no callback, because the object it drives has been destroyed.
    void Lose();
    // Kills the active tweens with `id` inside this one; returns how many.
    virtual int KillNested(int /*id*/, bool /*complete*/) { return 0; }

protected:
    // Takes the start values; called once, when it starts.
    virtual void OnBegin() = 0;
    // Plays on after the start. On reaching the end it completes and returns the leftover time.
    virtual std::optional<double> Step(double deltaSeconds) = 0;
    // Jumps to the end with the callbacks the rest of its play would have run, then completes.
    virtual void Finish() = 0;
    // Called once when it is killed or lost, before anything else sees it stopped.
    virtual void OnStopped() {}

    bool IsRunning() const { return _phase == Phase::Running; }
    // After game code of its own play ran: false, and the tween lost, when that code destroyed
    // what it drives or is linked to, so that none of the play's later callbacks reach into it.
    bool KeepsTarget();
    void RunUpdateCallback();
    // Marks it done, then runs the completion callback.
    void Complete();
    // Runs `call` through Engine::Guard, named "<description>.<what>" in the log.
    template <class F>
    void RunGuarded(std::string_view what, F&& call) const {
        Engine::Guard(_description, what, std::forward<F>(call));
    }

private:
    enum class Phase { Waiting, Running, Completing, Done, Killed };

    // Waiting -> Running: takes the start values and runs OnStart. False if that stopped it.
    bool Start();

    std::string _description;
    Phase _phase = Phase::Waiting;
    bool _lostTarget = false;
    std::optional<int> _id;  // absent: Kill by id never finds it
    bool _ignoreTimeScale = false;
    double _delaySeconds = 0;
    double _delayElapsed = 0;
    std::optional<Ref<const Object>> _link;  // absent when not linked
    bool _paused = false;
    bool _nested = false;
    int64_t _clockFrame;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::function<void()> _onComplete;
};

}  // namespace eng
