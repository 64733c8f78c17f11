#pragma once

#include "engine/render/MeshData.h"

namespace engine {

class Camera;
class Material;
class Mesh;

// What one camera is to draw. Renderers add to it in world space; it keeps everything relative to the camera, so that
// nothing shivers far from the origin.
class DrawList {
public:
    // The upper three rows of a matrix.
    using Rows = std::array<Vec4, 3>;

    struct Instance {
        Rows pose;
        Color32 tint;
    };

    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;

        bool operator==(const Range&) const = default;
    };

    struct Item {
        Mesh* mesh;  // null for loose quads
        int subMesh;
        Material* material;
        Instance instance;
        bool isMirrored;
        Range bones;
        Range looseIndices;

        // Whether one instanced call can draw both.
        bool IsCopyOf(const Item& other) const;
    };

    // A place in the order of drawing.
    struct Turn {
        uint64_t key;
        uint32_t item;

        auto operator<=>(const Turn&) const = default;
    };

    // A corner of a loose quad.
    struct Corner {
        Vec3 offset;  // from the origin of the quads
        Vec2 uv;
        Color32 color;
    };

    void Begin(const Camera& camera);

    Vec3 Eye() const { return m_Eye; }
    Quat EyeRotation() const { return m_EyeRotation; }
    // The direction in which the camera sees a point.
    Vec3 SightTo(Vec3 point) const;
    bool IsTooSmall(const Bounds& bounds) const;

    // What is see-through is sorted by its `center`.
    void AddMesh(Mesh& mesh, int subMesh, Material& material, const Mat4& localToWorld, Vec3 center,
                 Color32 tint = {255, 255, 255});
    void AddSky(Material& material);

    // A skinned mesh follows the bones that were added since BeginSkeleton.
    void BeginSkeleton();
    void AddBone(const Mat4& localToWorld, const Mat4& bindPose);
    void AddSkinnedMesh(Mesh& mesh, int subMesh, Material& material, const Mat4& rootToWorld);

    // Loose quads are made anew each frame. Those after a BeginQuads are drawn in one call, in the order given.
    void BeginQuads(Material& material, Vec3 origin);
    void AddQuad(const std::array<Corner, 4>& corners);

    // For the renderer.
    std::span<const Turn> Sort();
    const Item& ItemAt(const Turn& turn) const { return m_Items[turn.item]; }
    std::span<const Rows> BonesOf(const Item& item) const;
    const MeshData& LooseQuads() const { return m_Loose; }

private:
    Mat4 Relative(const Mat4& localToWorld) const;
    Item& Add(Mesh* mesh, int subMesh, Material& material, const Mat4& localToWorld, Vec3 center);

    Vec3 m_Eye{0};
    Quat m_EyeRotation = kNoRotation;
    Vec3 m_Forward = kForward;
    bool m_IsOrthographic = false;
    float m_SmallestRadius = 0;  // at a distance of one metre

    std::vector<Item> m_Items;
    std::vector<Turn> m_Turns;
    std::vector<Rows> m_Bones;
    uint32_t m_SkeletonStart = 0;
    MeshData m_Loose;
};

}  // namespace engine
