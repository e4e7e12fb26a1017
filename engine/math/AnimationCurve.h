#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// One key of an AnimationCurve. Tangents are slopes (value per unit of time).
struct Keyframe {
    float time;
    float value;
    float inTangent = 0;   // slope arriving at this key from the left
    float outTangent = 0;  // slope leaving this key to the right
};

// What a curve gives before its first key or after its last.
enum class CurveWrapMode {
    Clamp,    // the end key's value
    Loop,     // the keys again from the start: time taken modulo the curve's length
    PingPong  // the keys forwards, then backwards, and so on
};

// A curve of keys, evaluated by cubic Hermite segments. Level files and data assets carry curves.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time (stable: equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Between neighbouring keys, Hermite with the left key's out-tangent and the right key's
    // in-tangent, scaled by the segment length. Before the first key and after the last, the
    // pre- and post-wrap modes apply; the keys' own times (ends included) are never wrapped. An
    // empty curve gives 0, one key (or keys all at one time) gives the first value, and NaN gives
    // the first value.
    float Evaluate(float time) const;
    CurveWrapMode PreWrapMode() const { return _preWrapMode; }
    void SetPreWrapMode(CurveWrapMode mode) { _preWrapMode = mode; }
    CurveWrapMode PostWrapMode() const { return _postWrapMode; }
    void SetPostWrapMode(CurveWrapMode mode) { _postWrapMode = mode; }
    // Inserts the key in time order (after any key at the same time).
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value at t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // From [{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]; missing tangents are 0. A curve
    // that wraps is an object: {"keys": [...], "preWrapMode": "loop", "postWrapMode": "pingPong"},
    // modes "clamp", "loop" or "pingPong", each clamp when left out. Throws std::invalid_argument
    // naming the key and field for anything else.
    static AnimationCurve FromJson(const nlohmann::json& json);
    // The same forms FromJson reads: the plain array when both modes clamp.
    nlohmann::json ToJson() const;

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> _keys;
    CurveWrapMode _preWrapMode = CurveWrapMode::Clamp;
    CurveWrapMode _postWrapMode = CurveWrapMode::Clamp;
};

}  // namespace eng
