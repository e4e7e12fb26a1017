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

// A curve of keys, evaluated by cubic Hermite segments. Level files and data assets carry curves.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are sorted by time (stable: equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Between neighbouring keys, Hermite with the left key's out-tangent and the right key's
    // in-tangent, scaled by the segment length. Before the first key the first value, after the last
    // the last value; an empty curve gives 0, one key gives its value.
    float Evaluate(float time) const;
    // Inserts the key in time order (after any key at the same time).
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The same value at t0 and t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    // From [{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]; missing tangents are 0.
    // Throws std::invalid_argument naming the key and field for anything else.
    static AnimationCurve FromJson(const nlohmann::json& json);
    // The same form FromJson reads.
    nlohmann::json ToJson() const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace eng
