#include "backend/UiQuadBatch.h"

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

constexpr const char* UI_FRAGMENT = R"(in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    int shape = int(vParams.x + 0.5);
    float coverage = 1.0;
    if (shape == 1) {
        coverage = texture(uGlyphs, vUv).r;
    } else if (shape == 0) {
        float radius = min(vParams.y, min(vHalfSize.x, vHalfSize.y));
        vec2 q = abs(vLocal) - vHalfSize + radius;
        float distanceOut = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        coverage = clamp(0.5 - distanceOut, 0.0, 1.0);
    } else if (shape == 4) {
        // Eight teeth around a ring with a hole: the teeth's sides blend over a pixel of arc.
        float radius = min(vHalfSize.x, vHalfSize.y);
        float len = length(vLocal);
        float turn = fract(atan(vLocal.y, vLocal.x) / 6.2831853 * 8.0);
        float tooth = clamp(0.5 + (0.22 - abs(turn - 0.5)) * 6.2831853 * len / 8.0, 0.0, 1.0);
        float outer = radius * mix(0.74, 1.0, tooth);
        coverage = clamp(0.5 - (len - outer), 0.0, 1.0) * clamp(0.5 + (len - radius * 0.32), 0.0, 1.0);
    } else {
        float radius = min(vHalfSize.x, vHalfSize.y);
        float d = length(vLocal) - radius;
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (shape == 3) coverage *= clamp(0.5 + d + vParams.y, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

UiQuadBatch::UiQuadBatch() : _program(UI_VERTEX, UI_FRAGMENT) {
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
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(Quad),
                              reinterpret_cast<void*>((attribute - 1) * sizeof(glm::vec4)));
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

UiQuadBatch::~UiQuadBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_corners);
}

void UiQuadBatch::Add(const Quad& quad, GLuint texture) {
    if (texture != 0 && texture != _batchTexture) {
        Flush();
        _batchTexture = texture;
    }
    _quads.push_back(quad);
}

void UiQuadBatch::Flush() {
    if (_quads.empty())
        return;
    _program.Use();
    glUniform2f(_program.Uniform("uViewport"), static_cast<float>(_viewport.x),
                static_cast<float>(_viewport.y));
    glUniform1i(_program.Uniform("uGlyphs"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    glBindVertexArray(_vao);
    _instances.Fill(_quads.data(), _quads.size() * sizeof(Quad));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_quads.size()));
    glBindVertexArray(0);
    _quads.clear();
}

}  // namespace backend
