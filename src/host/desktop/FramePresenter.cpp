/*
 * Copies finished frames into the window on a thread that owns a second graphics context. The
 * constructor makes the context, starts Run and waits until Prepare has succeeded or failed. From
 * then on Present puts a frame into the single slot m_Next, and Run takes it out and has Show draw
 * and swap it. The state, the slot and both flags are guarded by m_Mutex, and m_Changed wakes
 * whichever side is waiting on them.
 */
#include "host/desktop/FramePresenter.h"

#include "host/shared/ForeignCode.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {
namespace {

// One triangle over the whole window, each pixel of it the frame's pixel at the same place.
constexpr const char* kVertex = R"glsl(#version 300 es
void main()
{
    gl_Position = vec4(vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0, 0, 1);
}
)glsl";

constexpr const char* kFragment = R"glsl(#version 300 es
precision highp float;
uniform highp sampler2D u_Frame;
out vec4 o_Color;

void main()
{
    o_Color = texelFetch(u_Frame, ivec2(gl_FragCoord.xy), 0);
}
)glsl";

bool Compile(GLuint program, GLenum stage, const char* text)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // An attached shader that is marked for deletion lives on until its program goes, so its
    // status can still be read below.
    glAttachShader(program, shader);
    glDeleteShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    return isCompiled != 0;
}

// Gives 0 when either stage fails to compile or the link fails, which Prepare takes as failure.
GLuint LinkCopy()
{
    const GLuint program = glCreateProgram();
    GLint isLinked = 0;
    if (Compile(program, GL_VERTEX_SHADER, kVertex) && Compile(program, GL_FRAGMENT_SHADER, kFragment)) {
        glLinkProgram(program);
        glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    }
    if (!isLinked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

FramePresenter::FramePresenter(SDL_Window* window, void* gameContext) : m_Window(window)
{
    const ForeignCode quiet;
    // SDL shares with whichever context is current at creation, so the game's must be. The
    // attribute is global and is put back, or later contexts would share too.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    m_Context = SDL_GL_CreateContext(window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Making the new context leaves it current here.
    if (SDL_GL_MakeCurrent(window, gameContext) != 0 || !m_Context) {
        if (m_Context)
            SDL_GL_DeleteContext(m_Context);
        SDL_GL_MakeCurrent(window, gameContext);
        throw Unavailable(std::string("no second graphics context: ") + SDL_GetError());
    }

    m_Thread = std::thread(&FramePresenter::Run, this);
    std::unique_lock lock(m_Mutex);
    m_Changed.wait(lock, [&] { return m_State != State::Starting; });
    if (m_State == State::Ready)
        return;
    lock.unlock();
    // A constructor that throws gets no destructor call, so the thread is joined and the context
    // deleted here, in that order, as Run uses the context until it returns.
    m_Thread.join();
    SDL_GL_DeleteContext(m_Context);
    throw Unavailable("the second graphics context cannot draw on a thread of its own");
}

FramePresenter::~FramePresenter()
{
    {
        const std::scoped_lock lock(m_Mutex);
        m_IsStopping = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
    SDL_GL_DeleteContext(m_Context);
}

void FramePresenter::Present(const Surface::Frame& frame)
{
    std::unique_lock lock(m_Mutex);
    // Run empties m_Next before it draws, so an empty slot alone does not mean that the frame is
    // in the window; m_IsShowing covers the rest.
    m_Changed.wait(lock, [&] { return !m_Next && !m_IsShowing; });
    m_Next = frame;
    lock.unlock();
    m_Changed.notify_all();
}

void FramePresenter::Run()
{
    const bool isReady = Prepare();
    std::unique_lock lock(m_Mutex);
    m_State = isReady ? State::Ready : State::Failed;
    m_Changed.notify_all();
    while (isReady) {
        m_Changed.wait(lock, [&] { return m_Next || m_IsStopping; });
        if (m_IsStopping)
            break;
        // The slot is emptied and m_IsShowing set under one lock, so Present cannot see both clear
        // while a frame is in hand.
        const Surface::Frame frame = *std::exchange(m_Next, std::nullopt);
        m_IsShowing = true;
        lock.unlock();
        Show(frame);
        lock.lock();
        m_IsShowing = false;
        m_Changed.notify_all();
    }
    // A dropped frame never reaches Show, which otherwise deletes the fence.
    if (m_Next)
        glDeleteSync(static_cast<GLsync>(std::exchange(m_Next, std::nullopt)->drawn));
    glDeleteProgram(m_Program);
    glDeleteSamplers(1, &m_Sampler);
    glDeleteVertexArrays(1, &m_NoInputs);
    // Lets go of the context, so that the thread that joins this one can delete it.
    SDL_GL_MakeCurrent(m_Window, nullptr);
}

bool FramePresenter::Prepare()
{
    if (SDL_GL_MakeCurrent(m_Window, m_Context) != 0)
        return false;
    // Best is to wait for the display unless the frame is late already.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    m_Program = LinkCopy();
    glGenSamplers(1, &m_Sampler);
    // A sampler's default minifying filter wants mipmaps, and a texture without them would count
    // as incomplete. The sampler object overrides the texture's own settings without changing them
    // for the game.
    glSamplerParameteri(m_Sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(m_Sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &m_NoInputs);
    return m_Program != 0;
}

// The game's context has begun on the frame before it handed it on; only its fence says when the frame is drawn.
void FramePresenter::Show(const Surface::Frame& frame)
{
    const auto drawn = static_cast<GLsync>(frame.drawn);
    // A flush from this context would not reach the game's commands, so the fence has to be
    // flushed before the frame is handed on.
    glClientWaitSync(drawn, 0, GL_TIMEOUT_IGNORED);
    glDeleteSync(drawn);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.size.x, frame.size.y);
    glUseProgram(m_Program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.texture);
    glBindSampler(0, m_Sampler);
    glBindVertexArray(m_NoInputs);
    // Vertices 0, 1 and 2 fall on (-1, -1), (3, -1) and (-1, 3), which covers the whole square
    // from -1 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // A texture that is still bound here would outlive its deletion by the game.
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_GL_SwapWindow(m_Window);
}

}  // namespace engine
