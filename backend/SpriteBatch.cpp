#include "backend/SpriteBatch.h"

namespace backend {

SpriteBatch::SpriteBatch() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_corners);
    glBindVertexArray(_vao);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, _corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    _instances.Bind();
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                          reinterpret_cast<void*>(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_corners);
}

void SpriteBatch::Draw(const std::vector<SpriteInstance>& sprites) {
    glBindVertexArray(_vao);
    _instances.Fill(sprites.data(), sprites.size() * sizeof(SpriteInstance));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(sprites.size()));
    glBindVertexArray(0);
}

}  // namespace backend
