#pragma once

#include <cstddef>

#include "backend/Gl.h"

namespace backend {

// A GL buffer of per-instance data, filled afresh every frame: it grows to twice the largest fill
// and keeps that storage, so that steady frames only copy into it.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Binds it as the array buffer (to point a vertex array's attributes at it).
    void Bind() const { glBindBuffer(GL_ARRAY_BUFFER, _buffer); }
    // Binds it and replaces its contents with `bytes` bytes from `data`.
    void Fill(const void* data, size_t bytes);

private:
    GLuint _buffer = 0;
    size_t _capacityBytes = 0;
};

}  // namespace backend
