/*
 * Builds render targets and copies or reads their pixels. Colour lies in a texture when the target
 * is plain and in a renderbuffer when it is multisampled, with depth beside it on request.
 * AttachTexture and AttachBuffer act on whichever framebuffer is bound for drawing, so Reserve and
 * AddDepth bind this one first and put the previous one back.
 */
#include "engine/render/gl/Framebuffer.h"

#include <GLES3/gl3.h>

namespace engine::gl {
namespace {

// Every OpenGL ES 3 device has this many.
constexpr int kSamples = 4;

}  // namespace

void Framebuffer::Reserve(const Format& format)
{
    // The new format is stored before anything is built, because the attaching methods take size
    // and sample count from m_Format.
    if (std::exchange(m_Format, format) == format)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Name.Get());
    if (format.isMultisampled)
        AttachBuffer(m_Samples, GL_COLOR_ATTACHMENT0, GL_RGBA8);
    else
        AttachTexture();
    if (format.hasDepth)
        AttachBuffer(m_Depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    else if (m_Depth.Exists()) {
        // Depth left from an earlier format could differ in size or sample count from the new
        // colours, and unequal sample counts make a framebuffer incomplete.
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        m_Depth.Reset();
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
}

void Framebuffer::AddDepth()
{
    if (std::exchange(m_Format.hasDepth, true))
        return;
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Name.Get());
    AttachBuffer(m_Depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, previous);
}

// Cleared on the device, where a picture of nothing in memory would cost as much again for a moment.
void Framebuffer::AttachTexture()
{
    BindAsTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size().x, Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture.Get(), 0);
    // Clearing obeys the scissor test, which would leave the rest of the new storage undefined.
    // The test stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Framebuffer::AttachBuffer(Name<Kind::Renderbuffer>& buffer, unsigned attachment, unsigned format)
{
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
    // A count of 0 gives ordinary storage, so colour and depth agree in their samples either way.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_Format.isMultisampled ? kSamples : 0, format, Size().x,
                                     Size().y);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
}

void Framebuffer::BindAsTarget()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Name.Get());
    glViewport(0, 0, Size().x, Size().y);
}

void Framebuffer::BindAsTexture()
{
    glBindTexture(GL_TEXTURE_2D, m_Texture.Get());
}

void Framebuffer::CopyTo(Framebuffer* destination)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Name.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination ? destination->m_Name.Get() : 0);
    // This also resolves a multisampled source, for which OpenGL ES 3 demands the same rectangle
    // on both sides. Only colour is copied, and the destination stays bound for drawing.
    glBlitFramebuffer(0, 0, Size().x, Size().y, 0, 0, Size().x, Size().y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Image Framebuffer::Read()
{
    Image image(Size().x, Size().y);
    if (image.pixels.empty())
        return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Name.Get());
    // Four bytes a pixel keep the rows free of padding at any width.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

}  // namespace engine::gl
