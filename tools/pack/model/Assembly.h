#pragma once

#include "pack/model/Solid.h"

namespace pack {

// Scales, then turns, then moves.
struct Placement {
    Vec3 m_Position{0};
    Quat m_Rotation{1, 0, 0, 0};
    Vec3 m_Scale{1};
};

// Solids, and named assemblies within that become nodes of their own. All of it lies in one space, the pivots and the
// solids of the inner nodes too, so that an operator need not care about the tree.
struct Assembly {
    void Add(Assembly other);
    void Move(const Placement& placement);
    // The mirror image across an axis, with left and right swapped in the names of nodes and bones.
    Assembly Mirrored(int axis) const;
    Bounds Measure();

    void ForEachSolid(const auto& visit)
    {
        for (Solid& solid : m_Solids)
            visit(solid);
        for (Assembly& node : m_Nodes)
            node.ForEachSolid(visit);
    }

    void ForEachTriangle(const auto& visit)
    {
        ForEachSolid([&](Solid& solid) {
            for (Triangle& triangle : solid.m_Triangles)
                visit(triangle);
        });
    }

    void ForEachCorner(const auto& visit)
    {
        ForEachTriangle([&](Triangle& triangle) {
            for (Corner& corner : triangle.m_Corners)
                visit(corner);
        });
    }

    std::vector<Solid> m_Solids;
    std::vector<Assembly> m_Nodes;

    std::string m_Name;
    std::string m_ParentBone;  // when it hangs from a bone, and not from the assembly around it
    Vec3 m_Pivot{0};
    Quat m_Rotation{1, 0, 0, 0};
};

// "LeftArm" for "RightArm", "EyeR" for "EyeL", and the other way round. Other names stay.
std::string OtherSide(std::string name);

}  // namespace pack
