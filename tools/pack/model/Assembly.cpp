/*
 * Moves trees of solids in place and makes mirrored copies of them. The whole tree lies in one
 * space, so Move applies the same placement at each depth, and Mirrored is a Move of a copy by a
 * scale of -1.
 */
#include "pack/model/Assembly.h"

#include <algorithm>

namespace pack {
namespace {

void MoveSolid(Solid& solid, const Placement& placement)
{
    const Vec3 scale = placement.m_Scale;
    for (Triangle& triangle : solid.m_Triangles) {
        for (Corner& corner : triangle.m_Corners) {
            corner.m_Position = placement.m_Position + placement.m_Rotation * (corner.m_Position * scale);
            // Normals divide by the scale to stay square to a stretched surface: with scale (2, 1,
            // 1), (1, 1, 0) becomes (0.5, 1, 0) before normalizing. No axis of the scale may be 0.
            corner.m_Normal = placement.m_Rotation * normalize(corner.m_Normal / scale);
        }
        // An odd number of negative axes turns triangles inside out; swapping two corners restores
        // their winding.
        if (scale.x * scale.y * scale.z < 0)
            std::swap(triangle.m_Corners[1], triangle.m_Corners[2]);
    }
}

// A node's axes cannot be reflected, so its rotation is: the mirror image of a wheel still turns about its own x.
Quat Reflect(Quat rotation, Vec3 scale)
{
    // For scale (-1, 1, 1) the factors are (1, -1, -1): a turn about x stays, while turns about y
    // and z reverse.
    const Vec3 signs = sign(scale);
    return Quat(rotation.w, Vec3(rotation.x, rotation.y, rotation.z) * signs * (signs.x * signs.y * signs.z));
}

void SwapSides(Assembly& assembly)
{
    assembly.m_Name = OtherSide(assembly.m_Name);
    assembly.m_ParentBone = OtherSide(assembly.m_ParentBone);
    for (Solid& solid : assembly.m_Solids)
        std::ranges::transform(solid.m_Bones, solid.m_Bones.begin(), OtherSide);
    std::ranges::for_each(assembly.m_Nodes, SwapSides);
}

}  // namespace

std::string OtherSide(std::string name)
{
    // Only the first match is replaced, and a final L or R counts only if neither word is found.
    if (const size_t left = name.find("Left"); left != name.npos)
        return name.replace(left, 4, "Right");
    if (const size_t right = name.find("Right"); right != name.npos)
        return name.replace(right, 5, "Left");
    if (name.size() > 1 && (name.back() == 'L' || name.back() == 'R'))
        name.back() = name.back() == 'L' ? 'R' : 'L';
    return name;
}

// Takes the contents alone: the name, pivot, rotation and parent bone of `other` are dropped.
void Assembly::Add(Assembly other)
{
    std::ranges::move(other.m_Solids, std::back_inserter(m_Solids));
    std::ranges::move(other.m_Nodes, std::back_inserter(m_Nodes));
}

void Assembly::Move(const Placement& placement)
{
    for (Solid& solid : m_Solids)
        MoveSolid(solid, placement);
    // An assembly's own pivot and rotation are moved by the one around it, so a call on the root
    // leaves the root's unchanged.
    for (Assembly& node : m_Nodes) {
        node.m_Pivot = placement.m_Position + placement.m_Rotation * (node.m_Pivot * placement.m_Scale);
        node.m_Rotation = placement.m_Rotation * Reflect(node.m_Rotation, placement.m_Scale);
        node.Move(placement);
    }
}

Assembly Assembly::Mirrored(int axis) const
{
    Assembly image = *this;
    Placement reflection;
    reflection.m_Scale[axis] = -1;
    image.Move(reflection);
    // Sides lie along x, so other axes keep the names.
    if (axis == 0)
        SwapSides(image);
    return image;
}

Bounds Assembly::Measure()
{
    Bounds bounds;
    ForEachCorner([&](const Corner& corner) { bounds.Add(corner.m_Position); });
    // Without corners the minimum stays above the maximum, and a box of zero size is returned.
    return bounds.m_Min.x <= bounds.m_Max.x ? bounds : Bounds{Vec3(0), Vec3(0)};
}

}  // namespace pack
