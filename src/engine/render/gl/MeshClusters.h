#pragma once

#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::gl {

// A large sub-mesh split into small groups of triangles that lie together and face about one way, so that a call can
// leave out the groups that the camera cannot see: those wholly outside the view, and those whose every triangle
// faces away. What is left out would make no fragment, and what is drawn keeps the sub-mesh's own order, so the
// picture is the same.
class MeshClusters {
public:
    // Sub-meshes of fewer triangles are drawn whole.
    static constexpr size_t kFewestTriangles = 256;
    static constexpr size_t kMostPerPlace = 256;
    static constexpr size_t kMostPerCluster = 32;
    // A copy is drawn whole where its clusters would leave out fewer triangles: a call of its own costs about as much.
    static constexpr size_t kFewestLeftOut = 64;

    // How one copy of the sub-mesh is seen: the camera's projection of points relative to its eye, the pose of the
    // copy relative to it, and what the vertex shader does to positions (the world's bend).
    struct View {
        Mat4 viewProjection{1};
        std::array<Vec4, 3> pose{};
        Vec4 bend{0};  // the shader's sizes and starts
        float bendAmount = 0;
        bool isOrthographic = false;
        int frontFacing = 0;  // 1 counter-clockwise, -1 clockwise, 0 both faces drawn
    };

    // Empty where the triangles are too few, or their vertices too many for short indices.
    static MeshClusters Make(std::span<const Vec3> positions, std::span<const uint32_t> indices);

    bool IsEmpty() const { return m_Clusters.empty(); }
    size_t ClusterCount() const { return m_Clusters.size(); }
    size_t TriangleCount() const { return m_ClusterOf.size(); }

    // Marks the clusters that may show, and gives how many triangles they hold.
    size_t Choose(const View& view, std::vector<uint8_t>& shows) const;
    // Writes, from the very indices it was made from, those of the marked clusters' triangles in their first order.
    // Indices of another length write nothing, and give false.
    bool Gather(std::span<const uint8_t> shows, std::span<const uint32_t> indices, std::vector<uint16_t>& seen) const;

private:
    struct Cluster {
        Vec3 min{0}, max{0};
        float radius = 0;                    // round the box's centre
        Vec3 axis{0};                        // the mean of the triangles' normals, or zero where they spread too wide
        float cosSpread = 1, sinSpread = 0;  // of the widest angle of a normal from the axis
        float flattest = 0;                  // the least sine of a triangle's widest corner
        uint32_t triangles = 0;
    };

    struct Seeing;

    bool MayShow(const Cluster& cluster, const Seeing& seeing) const;

    std::vector<Cluster> m_Clusters;
    std::vector<uint16_t> m_ClusterOf;  // of each triangle
};

}  // namespace engine::gl
