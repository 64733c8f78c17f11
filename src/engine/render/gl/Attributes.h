#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>
#include <vector>

namespace engine::gl {

// The locations of the vertex shaders' inputs. A pose takes three.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor, kBones, kWeights, kTint, kPose };

// Points an attribute into the bound array buffer. Bytes are read as 0..1.
inline void PointAt(GLuint attribute, int components, GLenum type, size_t stride, size_t offset)
{
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

// Binds a buffer and replaces what it holds.
template <class T>
void Fill(GLenum target, GLuint buffer, std::span<const T> items, GLenum usage = GL_STREAM_DRAW)
{
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(items.size_bytes()), items.data(), usage);
}

// Binds a buffer and makes it `count` items, which `write(T* items)` writes in place: a large mesh needs no copy of
// itself in memory on the way. Where the device lends no memory to write to, they go through a list.
template <class T, class Write>
void FillInPlace(GLenum target, GLuint buffer, size_t count, GLenum usage, Write write)
{
    const auto bytes = GLsizeiptr(count * sizeof(T));
    glBindBuffer(target, buffer);
    glBufferData(target, bytes, nullptr, usage);
    if (count == 0)
        return;
    if (void* mapped = glMapBufferRange(target, 0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT)) {
        write(static_cast<T*>(mapped));
        if (glUnmapBuffer(target))
            return;
    }
    std::vector<T> items(count);
    write(items.data());
    glBufferSubData(target, 0, bytes, items.data());
}

}  // namespace engine::gl
