#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

struct Vertex2D {
    Vec3 position{0};
    Vec2 uv{0};
    Color32 color{255, 255, 255};
};

// Flat triangles with one texture, seen from both sides and drawn over all that came before.
struct Batch2D {
    std::span<const Vertex2D> vertices;
    // Three a triangle. Without any, each four vertices in turn are the corners of a quad, in order around it.
    std::span<const uint32_t> indices;
    Texture* texture = nullptr;  // null is white
    Shader shader = Shader::UI;  // or UIGrey or UIAdditive
    Mat4 transform{1};           // from the vertices' space to the world's
    Color tint = Color::White();
    bool repeatsTexture = false;  // else UVs beyond 0..1 hold the edge

    // In the vertices' space. Nothing shows outside the clip, and within `softness` of its edges the batch fades.
    std::optional<Rect> clip;
    Vec2 softness{0};
};

// Takes 2D batches in the order in which they are to be drawn: see Camera::Painting and Graphics::Overlay.
class Painter {
public:
    // The batch is drawn when the call returns.
    virtual void Draw(const Batch2D& batch) = 0;

protected:
    ~Painter() = default;
};

}  // namespace engine
