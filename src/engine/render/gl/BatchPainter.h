#pragma once

#include "engine/render/Painter.h"
#include "engine/render/gl/Context.h"

namespace engine::gl {

// Draws 2D batches. A clip cuts by the box around it on the screen; only soft edges cost anything for each pixel.
class BatchPainter final : public Painter {
public:
    explicit BatchPainter(Context& context) : m_Context(context) {}

    // `viewProjection` takes points relative to `eye`.
    void Begin(const Mat4& viewProjection, Vec3 eye, glm::ivec2 targetSize);
    void Draw(const Batch2D& batch) override;
    // Draws nothing, in every way that it can draw; with soft clip edges only when asked.
    void Rehearse(bool withSoftClips);

private:
    void Prepare(const Batch2D& batch, const Mat4& toClip);
    void CutTo(const Rect& clip, const Mat4& toClip) const;
    void UploadVertices(std::span<const Vertex2D> vertices);
    // Gives the number of indices.
    uint32_t BindIndices(const Batch2D& batch);

    Context& m_Context;
    Name<Kind::VertexArray> m_Layout;
    Name<Kind::Buffer> m_Vertices;
    Name<Kind::Buffer> m_Indices;
    Name<Kind::Buffer> m_QuadIndices;
    uint32_t m_QuadCapacity = 0;

    Mat4 m_ViewProjection{1};
    Vec3 m_Eye{0};
    Vec2 m_TargetSize{0};
};

}  // namespace engine::gl
