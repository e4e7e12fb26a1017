#include "backend/InstanceBuffer.h"

namespace backend {

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &_buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &_buffer);
}

void InstanceBuffer::Fill(const void* data, size_t bytes) {
    Bind();
    if (bytes > _capacityBytes) {
        _capacityBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace backend
