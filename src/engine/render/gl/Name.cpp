/*
 * Maps each Kind to the GL calls that make and destroy such an object, by using the Kind's value
 * as the index into a table, so a new Kind needs its row at the same place.
 */
#include "engine/render/gl/Name.h"

#include "engine/core/Host.h"
#include "engine/render/Surface.h"

#include <GLES3/gl3.h>

namespace engine::gl {
namespace {

// Programs ignore the count, as their GL calls take none, so it has to be 1.
struct Calls {
    void (*generate)(GLsizei, GLuint*);
    void (*remove)(GLsizei, const GLuint*);
};

// In the order of Kind.
const std::array<Calls, 7> kCalls{{
    {&glGenBuffers, &glDeleteBuffers},
    {&glGenFramebuffers, &glDeleteFramebuffers},
    {[](GLsizei, GLuint* name) { *name = glCreateProgram(); },
     [](GLsizei, const GLuint* name) { glDeleteProgram(*name); }},
    {&glGenRenderbuffers, &glDeleteRenderbuffers},
    {&glGenSamplers, &glDeleteSamplers},
    {&glGenTextures, &glDeleteTextures},
    {&glGenVertexArrays, &glDeleteVertexArrays},
}};

}  // namespace

unsigned Generate(Kind kind)
{
    GLuint name = 0;
    kCalls[size_t(kind)].generate(1, &name);
    return name;
}

void Delete(Kind kind, unsigned name)
{
    if (Host::Find<Surface>())
        kCalls[size_t(kind)].remove(1, &name);
}

}  // namespace engine::gl
