#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace game {

// One value of a level file together with its JSON path, read with the checks a designer's
// file needs. Every read that finds the value missing, of the wrong type or out of its range
// throws LevelFileError naming the file, the path and the problem. The field only views the
// document: it must not outlive it.
class LevelField {
public:
    LevelField(const std::string& file, const nlohmann::json& value, std::string path);

    const std::string& Path() const { return _path; }
    const std::string& File() const { return _file; }

    // True when this object holds `key`; throws when this is not an object.
    bool Has(const char* key) const;
    // The member `key`, which must be present.
    LevelField operator[](const char* key) const;
    // Any member of this object outside `keys` is an error (a misspelt field would otherwise be
    // ignored without a word).
    void AllowOnly(std::initializer_list<const char*> keys) const;

    // Both ends inclusive.
    float Number(float min, float max) const;
    int WholeNumber(int min, int max) const;
    bool Flag() const;
    std::string Text() const;
    // One of `choices`.
    std::string Choice(std::initializer_list<const char*> choices) const;
    // Exactly N numbers, each within [min, max].
    glm::vec2 Vector2(float min, float max) const;
    glm::vec3 Vector3(float min, float max) const;
    // Three or four numbers in [0, 1], linear RGB(A); alpha 1 when left out.
    glm::vec4 Colour() const;
    // [min, max] with min <= max, both within [low, high].
    glm::vec2 Range(float low, float high) const;
    // The elements of this array; its length must be within [minCount, maxCount].
    std::vector<LevelField> Items(size_t minCount, size_t maxCount) const;

    // The member `key` when present, else `fallback`.
    float NumberOr(const char* key, float fallback, float min, float max) const;
    int WholeNumberOr(const char* key, int fallback, int min, int max) const;
    bool FlagOr(const char* key, bool fallback) const;
    glm::vec3 Vector3Or(const char* key, glm::vec3 fallback, float min, float max) const;
    glm::vec4 ColourOr(const char* key, glm::vec4 fallback) const;
    glm::vec2 RangeOr(const char* key, glm::vec2 fallback, float low, float high) const;

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    void Expect(bool holds, const char* expected) const;
    template <int N>
    glm::vec<N, float> Numbers(float min, float max) const;

    const std::string& _file;
    const nlohmann::json& _value;
    std::string _path;
};

}  // namespace game
