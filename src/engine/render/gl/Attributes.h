#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <span>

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

}  // namespace engine::gl
