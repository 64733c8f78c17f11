#pragma once

#include "engine/render/Image.h"
#include "engine/render/gl/Name.h"

namespace engine::gl {

// Pixels on the graphics device that can be drawn into.
class Framebuffer {
public:
    struct Format {
        glm::ivec2 size{0};
        bool hasDepth = false;
        bool isMultisampled = false;  // then it can be neither read nor sampled, only copied

        bool operator==(const Format&) const = default;
    };

    // Makes it anew, all clear, unless it has that format already. What is being drawn into stays so.
    void Reserve(const Format& format);
    glm::ivec2 Size() const { return m_Format.size; }
    // Gives a plain one depth, of no particular content, and keeps its colours.
    void AddDepth();

    void BindAsTarget();
    void BindAsTexture();
    // Null is the window.
    void CopyTo(Framebuffer* destination);
    // With colours multiplied by their opacity, as the device holds them.
    Image Read();

private:
    void AttachTexture();
    void AttachBuffer(Name<Kind::Renderbuffer>& buffer, unsigned attachment, unsigned format);

    Format m_Format;
    Name<Kind::Framebuffer> m_Name;
    Name<Kind::Texture> m_Texture;
    Name<Kind::Renderbuffer> m_Samples;
    Name<Kind::Renderbuffer> m_Depth;
};

}  // namespace engine::gl
