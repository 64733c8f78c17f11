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
    // Rows of two pairs of samples, `near` and `far` times `across` either side, in the pixels of the source, weighed:
    // one row through the middle, or where `down` is given four, `near` and `far` times it either side, weighed the
    // same. Summed, scaled, and less `floor`, not below 0.
    struct Gather {
        Vec2 across{0};
        Vec2 down{0};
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
