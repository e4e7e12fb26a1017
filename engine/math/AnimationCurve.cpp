/*
 * Evaluates keyframed curves with cubic Hermite interpolation and converts them to and from JSON.
 * Keys are kept sorted by time, by the constructor and by AddKey, and the lookups depend on that
 * order. Evaluate first brings a time outside the keys back into their range with the wrap mode of
 * that side, then EvaluateInside finds the two neighbouring keys and blends them. FromJson checks
 * everything it reads and throws std::invalid_argument with the offending key or field.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/math/Mathf.h"

namespace eng {

namespace {

// Strictly less, so keys at the same time count as equal and sorting leaves their order alone.
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

[[noreturn]] void ThrowBadKey(std::size_t index, const std::string& what) {
    throw std::invalid_argument("animation curve: key " + std::to_string(index) + ": " + what);
}

// An absent optional field reads as 0, which for a tangent means flat. The index only serves the
// error message and counts keys as they stand in the JSON, before sorting.
float ReadNumber(const nlohmann::json& key, std::size_t index, const char* field, bool required) {
    const auto it = key.find(field);
    if (it == key.end()) {
        if (required) {
            ThrowBadKey(index, std::string("missing \"") + field + "\"");
        }
        return 0.0f;
    }
    if (!it->is_number()) {
        ThrowBadKey(index, std::string("\"") + field + "\" must be a number, not " + it->dump());
    }
    const double value = it->get<double>();
    if (!std::isfinite(value)) {
        ThrowBadKey(index, std::string("\"") + field + "\" must be finite");
    }
    return static_cast<float>(value);
}

// Used for both writing and reading, so a mode added here round-trips; the error text in
// ReadWrapMode lists the names separately.
constexpr std::pair<CurveWrapMode, const char*> WRAP_MODE_NAMES[] = {
    {CurveWrapMode::Clamp, "clamp"},
    {CurveWrapMode::Loop, "loop"},
    {CurveWrapMode::PingPong, "pingPong"},
};

const char* WrapModeName(CurveWrapMode mode) {
    for (const auto& [known, name] : WRAP_MODE_NAMES) {
        if (known == mode) {
            return name;
        }
    }
    return "clamp";
}

CurveWrapMode ReadWrapMode(const nlohmann::json& curve, const char* field) {
    const auto it = curve.find(field);
    if (it == curve.end()) {
        return CurveWrapMode::Clamp;
    }
    // A value that is not a string and a string that matches no name both end at the throw below.
    if (it->is_string()) {
        for (const auto& [mode, name] : WRAP_MODE_NAMES) {
            if (it->get<std::string>() == name) {
                return mode;
            }
        }
    }
    throw std::invalid_argument(std::string("animation curve: \"") + field +
                                "\" must be \"clamp\", \"loop\" or \"pingPong\", not " + it->dump());
}

// A time outside the keys mapped onto them by a wrap mode, both as offsets from the first key's
// time: negative before the first key, beyond `length` after the last.
float WrapOffset(CurveWrapMode mode, float offset, float length) {
    switch (mode) {
        case CurveWrapMode::Loop:
            return Mathf::Repeat(offset, length);
        case CurveWrapMode::PingPong:
            return Mathf::PingPong(offset, length);
        case CurveWrapMode::Clamp:
            break;
    }
    // Callers pass only offsets outside the keys, so the sign alone tells which end to hold.
    return offset < 0.0f ? 0.0f : length;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, because two keys at one time form a step: the first ends the segment on the left and
    // the second starts the one on the right. Swapping them would change the curve.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    const float length = end - start;
    // With one key, or all keys at one time, the length is 0 and there is no range to wrap into.
    // EvaluateInside then returns the first or last value.
    if (time < start && length > 0.0f) {
        return EvaluateInside(start + WrapOffset(_preWrapMode, time - start, length));
    }
    if (time > end && length > 0.0f) {
        return EvaluateInside(start + WrapOffset(_postWrapMode, time - start, length));
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // The negated comparison also sends NaN to the first value.
    if (!(time > _keys.front().time)) {
        return _keys.front().value;
    }
    // After this test some key lies strictly later than time, and the test above ensures one lies
    // before it, so both neighbours used below exist.
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after `time`: at a repeated key time the later key wins, so a pair of keys
    // at one time makes a step.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float length = k1.time - k0.time;  // > 0: k0.time <= time < k1.time
    const float u = (time - k0.time) / length;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are slopes per unit of time; the Hermite basis works on u in [0, 1], hence * length.
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // For Linear(2, 10, 6, 30) at time 3, u is 0.25 and both slopes are 5: 8.4375 + 2.8125 +
    // 4.6875 - 0.9375 = 15, exactly on the line. With zero tangents the second and fourth terms
    // vanish, leaving 13.125.
    return h00 * k0.value + h10 * length * k0.outTangent + h01 * k1.value + h11 * length * k1.inTangent;
}

void AnimationCurve::AddKey(Keyframe key) {
    // Inserts after any keys at the same time, the same order the stable sort gives, so a key
    // added later becomes the right side of a step.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    _keys.insert(at, key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; with slope 0 the two keys simply form a step from v0 to
    // v1.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Flat tangents at both ends make the curve leave v0 and reach v1 with zero slope; a quarter of
// the way through the time it has covered only 0.15625 of the change.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

// Accepts a bare array of keys, or an object that adds wrap modes to them. Keys may come in any
// order, since the constructor sorts them, and an empty array gives a curve that evaluates to 0.
AnimationCurve AnimationCurve::FromJson(const nlohmann::json& curve) {
    const bool wraps = curve.is_object() && curve.contains("keys");
    if (!curve.is_array() && !wraps) {
        throw std::invalid_argument(
            "animation curve: expected an array of keys, or an object with \"keys\" and wrap modes, not " +
            curve.dump());
    }
    if (wraps) {
        // A misspelt wrap mode field would otherwise be skipped and silently read as clamp.
        for (const auto& [field, ignored] : curve.items()) {
            if (field != "keys" && field != "preWrapMode" && field != "postWrapMode") {
                throw std::invalid_argument("animation curve: unknown field \"" + field +
                                            "\" (expected keys, preWrapMode, postWrapMode)");
            }
        }
    }
    // Both branches are const lvalues, so this refers into the caller's JSON without copying.
    // Indexing a const object requires the field to exist, which the wraps test has established.
    const nlohmann::json& json = wraps ? curve["keys"] : curve;
    if (!json.is_array()) {
        throw std::invalid_argument("animation curve: \"keys\" must be an array, not " + json.dump());
    }
    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    for (std::size_t index = 0; index < json.size(); ++index) {
        const nlohmann::json& key = json[index];
        if (!key.is_object()) {
            ThrowBadKey(index, "expected an object with \"time\" and \"value\", not " + key.dump());
        }
        // An unknown field is most likely a misspelt tangent, which would otherwise silently read as 0.
        for (const auto& [field, ignored] : key.items()) {
            if (field != "time" && field != "value" && field != "inTangent" && field != "outTangent") {
                ThrowBadKey(index,
                            "unknown field \"" + field + "\" (expected time, value, inTangent, outTangent)");
            }
        }
        keys.push_back({ReadNumber(key, index, "time", true), ReadNumber(key, index, "value", true),
                        ReadNumber(key, index, "inTangent", false),
                        ReadNumber(key, index, "outTangent", false)});
    }
    AnimationCurve result(std::move(keys));
    // A bare array has no place for wrap modes, so the curve keeps its defaults.
    if (wraps) {
        result._preWrapMode = ReadWrapMode(curve, "preWrapMode");
        result._postWrapMode = ReadWrapMode(curve, "postWrapMode");
    }
    return result;
}

nlohmann::json AnimationCurve::ToJson() const {
    // Made an array explicitly, so a curve without keys writes [] and not null, which FromJson
    // would reject.
    nlohmann::json json = nlohmann::json::array();
    for (const Keyframe& key : _keys) {
        json.push_back({{"time", key.time},
                        {"value", key.value},
                        {"inTangent", key.inTangent},
                        {"outTangent", key.outTangent}});
    }
    // Uses the short form when there is no wrapping to record; FromJson reads either form.
    if (_preWrapMode == CurveWrapMode::Clamp && _postWrapMode == CurveWrapMode::Clamp) {
        return json;
    }
    return {{"keys", std::move(json)},
            {"preWrapMode", WrapModeName(_preWrapMode)},
            {"postWrapMode", WrapModeName(_postWrapMode)}};
}

}  // namespace eng
