#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/gl/Framebuffer.h"

namespace engine::gl {

// Makes bright things glow. All but the last step work at a quarter of the picture's width and height.
class BloomPass {
public:
    explicit BloomPass(Context& context) : m_Context(context) {}

    // Adds the glow of `picture` to `target`, which may be the same.
    void Run(Framebuffer& picture, Framebuffer& target, float threshold, float intensity);

private:
    void Step(uint32_t variant, Framebuffer& from, Framebuffer& to, Vec2 reach, float amount);

    Context& m_Context;
    Framebuffer m_Glow;
    Framebuffer m_Smeared;
};

}  // namespace engine::gl
