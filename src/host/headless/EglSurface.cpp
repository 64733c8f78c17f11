/*
 * Draws with OpenGL ES on a context that is current without a surface, over one display shared by
 * the whole process. The constructor makes the context current on its thread, and Present and the
 * destructor rely on that. Present trades the new fence for the last one, which leaves one frame
 * in flight.
 */
#include "host/headless/EglSurface.h"

#include "host/shared/ForeignCode.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

namespace engine {
namespace {

// Opened once and never closed: closing it unloads the driver, and with it all that the leak checker knows of its
// memory.
EGLDisplay SharedDisplay()
{
    static const EGLDisplay display = [] {
        const EGLDisplay opened = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // A failure is kept too: each later surface gets no display, and its constructor throws.
        return eglInitialize(opened, nullptr, nullptr) ? opened : EGL_NO_DISPLAY;
    }();
    return display;
}

}  // namespace

EglSurface::EglSurface()
{
    constexpr EGLint kVersion3[]{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    const ForeignCode driver;
    m_Display = SharedDisplay();
    eglBindAPI(EGL_OPENGL_ES_API);
    m_Context = eglCreateContext(m_Display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion3);
    if (!m_Context || !eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
        throw std::runtime_error(fmt::format("There is no OpenGL ES 3 to draw with (EGL error {:#x})", eglGetError()));
}

EglSurface::~EglSurface()
{
    // Comes first, since deleting a fence needs the context current. A null fence is ignored.
    glDeleteSync(static_cast<GLsync>(m_InFlight));
    eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_Display, m_Context);
}

void EglSurface::Present(void* drawn)
{
    // The first call finds no fence and returns at once; the second waits for the first one's.
    if (const auto before = static_cast<GLsync>(std::exchange(m_InFlight, drawn))) {
        glClientWaitSync(before, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(before);
    }
}

}  // namespace engine
