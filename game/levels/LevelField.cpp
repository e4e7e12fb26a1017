#include "game/levels/LevelField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "game/levels/LevelFileError.h"

namespace game {

namespace {

// Streams print up to six significant digits without trailing zeros, so messages say 0.5 where
// std::to_string would give 0.500000.
std::string Show(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Numbers and booleans are shown by value, anything else by its type name only, so a large object
// or array cannot flood the message.
std::string Found(const nlohmann::json& value) {
    if (value.is_number() || value.is_boolean())
        return value.dump();
    return std::string(value.type_name());
}

}  // namespace

LevelField::LevelField(const std::string& file, const nlohmann::json& value, std::string path)
    : _file(file), _value(value), _path(std::move(path)) {}

void LevelField::Fail(const std::string& problem) const {
    throw LevelFileError(_file, _path, problem);
}

void LevelField::Expect(bool holds, const char* expected) const {
    if (!holds)
        Fail(std::string("wrong type: expected ") + expected + ", found " + Found(_value));
}

bool LevelField::Has(const char* key) const {
    Expect(_value.is_object(), "an object");
    return _value.contains(key);
}

// The child's path is built first, so that a missing key is reported under its own name: `speed`
// inside `level.player` gives level.player.speed.
LevelField LevelField::operator[](const char* key) const {
    const std::string path = _path + "." + key;
    if (!Has(key))
        throw LevelFileError(_file, path, "missing");
    return LevelField(_file, _value.at(key), path);
}

// Throws at the first key that is not listed, which catches misspelt optional fields that would
// otherwise silently take their fallback.
void LevelField::AllowOnly(std::initializer_list<const char*> keys) const {
    Expect(_value.is_object(), "an object");
    // By item, not by structured binding: clang 14 (the fuzz build) cannot capture a binding.
    for (const auto& item : _value.items()) {
        const std::string& key = item.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* allowed) { return key == allowed; }))
            throw LevelFileError(_file, _path + "." + key, "unknown field");
    }
}

float LevelField::Number(float min, float max) const {
    Expect(_value.is_number(), "a number");
    const double value = _value.get<double>();
    // Compared as the float the level keeps: the double 0.05 lies below the float 0.05f, so a
    // documented minimum would be refused. A value beyond every float is out of any range.
    const bool fits = std::abs(value) <= std::numeric_limits<float>::max();
    const float kept = fits ? static_cast<float>(value) : 0.0f;
    if (!fits || !(kept >= min && kept <= max))
        Fail("out of range: " + Show(value) + " is not within [" + Show(min) + ", " + Show(max) + "]");
    return kept;
}

// Accepts 3.0 as 3, while 2.5 fails as a wrong type. The range test has to come before the cast,
// because converting a double that does not fit into an int is undefined.
int LevelField::WholeNumber(int min, int max) const {
    Expect(_value.is_number(), "a whole number");
    const double value = _value.get<double>();
    Expect(std::floor(value) == value, "a whole number");
    if (value < min || value > max)
        Fail("out of range: " + Show(value) + " is not within [" + std::to_string(min) + ", " +
             std::to_string(max) + "]");
    return static_cast<int>(value);
}

bool LevelField::Flag() const {
    Expect(_value.is_boolean(), "true or false");
    return _value.get<bool>();
}

std::string LevelField::Text() const {
    Expect(_value.is_string(), "a string");
    const std::string text = _value.get<std::string>();
    if (text.empty())
        Fail("empty");
    return text;
}

// Matches exactly, including case; on failure the message lists all choices in quotes.
std::string LevelField::Choice(std::initializer_list<const char*> choices) const {
    const std::string text = Text();
    if (std::find(choices.begin(), choices.end(), text) != choices.end())
        return text;
    std::string listed;
    for (const char* choice : choices)
        listed += std::string(listed.empty() ? "" : ", ") + "\"" + choice + "\"";
    Fail("\"" + text + "\" is not one of " + listed);
}

// Needs exactly N entries. Each is read as a field of its own, so an error names the entry, such
// as size[1].
template <int N>
glm::vec<N, float> LevelField::Numbers(float min, float max) const {
    const char* expected = N == 2 ? "an array of 2 numbers" : "an array of 3 numbers";
    Expect(_value.is_array() && _value.size() == N, expected);
    glm::vec<N, float> result(0.0f);
    for (int i = 0; i < N; ++i)
        result[i] = LevelField(_file, _value.at(i), _path + "[" + std::to_string(i) + "]").Number(min, max);
    return result;
}

glm::vec2 LevelField::Vector2(float min, float max) const {
    return Numbers<2>(min, max);
}

glm::vec3 LevelField::Vector3(float min, float max) const {
    return Numbers<3>(min, max);
}

// Starts from all ones, so three numbers give an opaque colour: [0.2, 0.4, 0.6] becomes (0.2, 0.4,
// 0.6, 1).
glm::vec4 LevelField::Colour() const {
    Expect(_value.is_array() && (_value.size() == 3 || _value.size() == 4), "an array of 3 or 4 numbers");
    glm::vec4 colour(1.0f);
    for (size_t i = 0; i < _value.size(); ++i)
        colour[static_cast<int>(i)] =
            LevelField(_file, _value.at(i), _path + "[" + std::to_string(i) + "]").Number(0.0f, 1.0f);
    return colour;
}

// Both ends must lie within [low, high] and be in order: [3, 3] passes, [5, 2] fails.
glm::vec2 LevelField::Range(float low, float high) const {
    const glm::vec2 range = Numbers<2>(low, high);
    if (range.x > range.y)
        Fail("empty range: its minimum " + Show(range.x) + " is above its maximum " + Show(range.y));
    return range;
}

// Checks the number of entries only; their types are checked when the caller reads each returned
// field.
std::vector<LevelField> LevelField::Items(size_t minCount, size_t maxCount) const {
    Expect(_value.is_array(), "an array");
    if (_value.size() < minCount || _value.size() > maxCount)
        Fail("out of range: " + std::to_string(_value.size()) + " entries, expected " +
             std::to_string(minCount) + " to " + std::to_string(maxCount));
    std::vector<LevelField> items;
    items.reserve(_value.size());
    for (size_t i = 0; i < _value.size(); ++i)
        items.emplace_back(_file, _value.at(i), _path + "[" + std::to_string(i) + "]");
    return items;
}

// The fallback is returned without a range check. A key that is present but null counts as
// present, so it fails as a wrong type instead of using the fallback; the readers below work the
// same way.
float LevelField::NumberOr(const char* key, float fallback, float min, float max) const {
    return Has(key) ? (*this)[key].Number(min, max) : fallback;
}

int LevelField::WholeNumberOr(const char* key, int fallback, int min, int max) const {
    return Has(key) ? (*this)[key].WholeNumber(min, max) : fallback;
}

bool LevelField::FlagOr(const char* key, bool fallback) const {
    return Has(key) ? (*this)[key].Flag() : fallback;
}

glm::vec3 LevelField::Vector3Or(const char* key, glm::vec3 fallback, float min, float max) const {
    return Has(key) ? (*this)[key].Vector3(min, max) : fallback;
}

glm::vec4 LevelField::ColourOr(const char* key, glm::vec4 fallback) const {
    return Has(key) ? (*this)[key].Colour() : fallback;
}

glm::vec2 LevelField::RangeOr(const char* key, glm::vec2 fallback, float low, float high) const {
    return Has(key) ? (*this)[key].Range(low, high) : fallback;
}

}  // namespace game
