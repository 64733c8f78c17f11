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
    // Two pairs of samples, `near` and `far` times `reach` either side, in the pixels of the source: weighed, scaled,
    // and less `floor`, not below 0.
    struct Gather {
        Vec2 reach{0};
        float near = 1;
        float far = 1;
        Vec2 weights{0};
        float scale = 1;
        float floor = 0;
    };

    void Step(bool adds, Framebuffer& from, Framebuffer& to, const Gather& gather);

    Context& m_Context;
    Framebuffer m_Glow;
    Framebuffer m_Smeared;
};

}  // namespace engine::gl
