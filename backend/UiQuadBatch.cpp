#include "backend/UiQuadBatch.h"

#include <string>

namespace backend {
namespace {

constexpr const char* UI_VERTEX = R"(layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aParams;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
    vec2 position = mix(aRect.xy, aRect.zw, aCorner);
    vHalfSize = (aRect.zw - aRect.xy) * 0.5;
    vLocal = position - (aRect.xy + aRect.zw) * 0.5;
    vUv = mix(aUv.xy, aUv.zw, aCorner);
    // A quad has one colour: encoding it here spares every pixel its three powers.
    vColor = vec4(pow(max(aColor.rgb, vec3(0.0)), vec3(1.0 / 2.2)), aColor.a);
    vParams = aParams;
    gl_Position = vec4(position / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* UI_FRAGMENT_HEAD = R"(in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uGlyphs;
out vec4 fragColor;
)";

// Each body sets `coverage` and ends with the same line.
constexpr const char* BOX_FRAGMENT = R"(void main() {
    float radius = min(vParams.y, min(vHalfSize.x, vHalfSize.y));
    vec2 q = abs(vLocal) - vHalfSize + radius;
    float distanceOut = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - distanceOut, 0.0, 1.0);
)";

constexpr const char* GLYPH_FRAGMENT = R"(void main() {
    float coverage = texture(uGlyphs, vUv).r;
)";

constexpr const char* ROUND_FRAGMENT = R"(void main() {
    float radius = min(vHalfSize.x, vHalfSize.y);
    float d = length(vLocal) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (int(vParams.x + 0.5) == 3) coverage *= clamp(0.5 + d + vParams.y, 0.0, 1.0);
)";

// Eight teeth around a ring with a hole: the teeth's sides blend over a pixel of arc.
constexpr const char* GEAR_FRAGMENT = R"(void main() {
    float radius = min(vHalfSize.x, vHalfSize.y);
    float len = length(vLocal);
    float turn = fract(atan(vLocal.y, vLocal.x) / 6.2831853 * 8.0);
    float tooth = clamp(0.5 + (0.22 - abs(turn - 0.5)) * 6.2831853 * len / 8.0, 0.0, 1.0);
    float outer = radius * mix(0.74, 1.0, tooth);
    float coverage = clamp(0.5 - (len - outer), 0.0, 1.0) * clamp(0.5 + (len - radius * 0.32), 0.0, 1.0);
)";

constexpr const char* UI_FRAGMENT_TAIL = R"(    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// A screen alternates shapes and labels some tens of times; more only costs an allocation.
constexpr size_t RUNS_RESERVED = 256;
// Quads whose rectangles come this close may share a pixel, rounding included.
constexpr float OVERLAP_MARGIN_PIXELS = 1.0f;

bool Overlap(glm::vec4 a, glm::vec4 b) {
    return a.x < b.z + OVERLAP_MARGIN_PIXELS && b.x < a.z + OVERLAP_MARGIN_PIXELS &&
           a.y < b.w + OVERLAP_MARGIN_PIXELS && b.y < a.w + OVERLAP_MARGIN_PIXELS;
}

glm::vec4 Union(glm::vec4 a, glm::vec4 b) {
    return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a.z, a.w), glm::vec2(b.z, b.w))};
}

GlProgram UiProgram(const char* body) {
    return GlProgram(UI_VERTEX, (std::string(UI_FRAGMENT_HEAD) + body + UI_FRAGMENT_TAIL).c_str());
}

}  // namespace

// In Family's order.
UiQuadBatch::UiQuadBatch()
    : _programs{UiProgram(BOX_FRAGMENT), UiProgram(GLYPH_FRAGMENT), UiProgram(ROUND_FRAGMENT),
                UiProgram(GEAR_FRAGMENT)} {
    const GlProgram& glyphs = _programs[static_cast<size_t>(Family::Glyph)];
    glyphs.Use();
    glUniform1i(glyphs.Uniform("uGlyphs"), 0);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_corners);
    glBindVertexArray(_vao);
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    _instances.Bind();
    for (GLuint attribute = 1; attribute <= 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    PointInstancesAt(0);
    glBindVertexArray(0);
    _runs.reserve(RUNS_RESERVED);
}

UiQuadBatch::~UiQuadBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_corners);
}

UiQuadBatch::Family UiQuadBatch::FamilyOf(const Quad& quad) {
    switch (static_cast<Shape>(static_cast<int>(quad.params.x + 0.5f))) {
        case Shape::Glyph:
            return Family::Glyph;
        case Shape::Circle:
        case Shape::Ring:
            return Family::Round;
        case Shape::Gear:
            return Family::Gear;
        case Shape::Rect:
            break;
    }
    return Family::Box;
}

void UiQuadBatch::PointInstancesAt(size_t first) const {
    for (GLuint attribute = 1; attribute <= 4; ++attribute)
        glVertexAttribPointer(
            attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Quad),
            reinterpret_cast<void*>(first * sizeof(Quad) + (attribute - 1) * sizeof(glm::vec4)));
}

void UiQuadBatch::Add(const Quad& quad, GLuint texture) {
    const Family family = FamilyOf(quad);
    // Drawn with the latest run like it, the quad comes after everything before that run and
    // before the runs after it, none of which it may overlap.
    size_t joined = _runs.size();
    for (size_t i = _runs.size(); i-- > 0;) {
        const Run& run = _runs[i];
        if (run.family == family && (family != Family::Glyph || run.texture == texture)) {
            joined = i;
            break;
        }
        if (Overlap(run.bounds, quad.rect))
            break;
    }
    if (joined == _runs.size())
        _runs.push_back({family, texture, quad.rect, 0, 0});
    Run& run = _runs[joined];
    run.bounds = Union(run.bounds, quad.rect);
    ++run.count;
    _quads.push_back(quad);
    _runOf.push_back(joined);
}

void UiQuadBatch::Flush() {
    if (_quads.empty())
        return;
    size_t first = 0;
    for (Run& run : _runs) {
        run.first = first;
        first += run.count;
        run.count = 0;
    }
    _drawOrder.resize(_quads.size());
    for (size_t i = 0; i < _quads.size(); ++i) {
        Run& run = _runs[_runOf[i]];
        _drawOrder[run.first + run.count++] = _quads[i];
    }
    glBindVertexArray(_vao);
    _instances.Fill(_drawOrder.data(), _drawOrder.size() * sizeof(Quad));
    glActiveTexture(GL_TEXTURE0);
    // The viewport is set once a flush in each program that draws.
    std::array<bool, static_cast<size_t>(Family::Count)> viewportSet{};
    for (const Run& run : _runs) {
        const auto family = static_cast<size_t>(run.family);
        const GlProgram& program = _programs[family];
        program.Use();
        if (!viewportSet[family]) {
            glUniform2f(program.Uniform("uViewport"), static_cast<float>(_viewport.x),
                        static_cast<float>(_viewport.y));
            viewportSet[family] = true;
        }
        if (run.family == Family::Glyph)
            glBindTexture(GL_TEXTURE_2D, run.texture);
        PointInstancesAt(run.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    _quads.clear();
    _runOf.clear();
    _runs.clear();
}

void UiQuadBatch::Prime(GLuint glyphTexture) {
    for (const Shape shape : {Shape::Rect, Shape::Glyph, Shape::Circle, Shape::Gear})
        Add({glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f),
             glm::vec4(static_cast<float>(shape), 0, 0, 0)},
            shape == Shape::Glyph ? glyphTexture : 0);
    Flush();
}

}  // namespace backend
