/*
 * Flattens the tree of bones into a list and works out how a chain of them shares each corner of a
 * solid. Reading adds a bone before its children, so a parent's index is already known when a
 * child needs it.
 */
#include "pack/model/Skeleton.h"

#include "pack/model/Assembly.h"

#include <algorithm>

namespace pack {

Skeleton::Skeleton(const Node& bones)
{
    for (const Node& bone : bones.Entries())
        Read(bone, -1, false);
}

void Skeleton::Read(const Node& bone, int parent, bool mirrored)
{
    const std::string name = mirrored ? OtherSide(bone.Key()) : bone.Key();
    if (Find(name) >= 0)
        bone.Fail("there are two bones named '" + name + "'; a mirrored name holds Left or Right, or ends in L or R");
    // The last index allowed is 255, as an Influence keeps each index in one byte.
    if (m_Bones.size() > UINT8_MAX)
        bone.Fail("expected at most 256 bones");
    const int index = static_cast<int>(m_Bones.size());
    m_Bones.push_back(
        {name, parent, ReadPoint(bone.IsMap() ? bone.Required("at") : bone) * Vec3(mirrored ? -1 : 1, 1, 1)});
    if (!bone.IsMap())
        return;
    for (const Node& child : bone.Entries()) {
        if (child.Key() != "at" && child.Key() != "mirror")
            Read(child, index, mirrored);
    }
    // A missing "mirror" reads as 0, the same as x, so just y and z are refused here.
    if (ReadAxis(bone["mirror"], 0) != 0)
        bone["mirror"].Expected("x");
    // The second reading adds the whole branch again under the same parent, with x negated and the
    // names swapped. Testing mirrored stops the copy from being mirrored in turn.
    if (bone["mirror"] && !mirrored)
        Read(bone, parent, true);
}

int Skeleton::Find(std::string_view name) const
{
    const auto bone = std::ranges::find(m_Bones, name, &Bone::m_Name);
    return bone == m_Bones.end() ? -1 : static_cast<int>(bone - m_Bones.begin());
}

int Skeleton::IndexOf(const std::string& name) const
{
    if (Find(name) < 0)
        throw std::runtime_error("a mirrored part needs the bone '" + name + "'");
    return Find(name);
}

// A corner passes from each bone of the chain to the next as it crosses the plane through their joint.
Influence Skeleton::InfluenceAt(const Solid& solid, Vec3 position) const
{
    Influence influence;
    for (int i = 0; i < std::ssize(solid.m_Bones); ++i) {
        influence.m_Bones[i] = static_cast<uint8_t>(IndexOf(solid.m_Bones[i]));
        if (i == 0)
            continue;
        const Vec3 joint = m_Bones[influence.m_Bones[i]].m_Position;
        const Vec3 limb = joint - m_Bones[influence.m_Bones[i - 1]].m_Position;
        // The distance past the joint, measured along the limb; the floor avoids a division by 0
        // when two bones share a place.
        const float past = dot(position - joint, limb) / std::max(length(limb), 1e-6f);
        // Each bone takes its share from the one before, which keeps the sum at 1. Right at the
        // joint smoothstep gives 0.5, so weights of 1 and 0 become 0.5 and 0.5.
        influence.m_Weights[i] = influence.m_Weights[i - 1] * glm::smoothstep(-solid.m_Blend, solid.m_Blend, past);
        influence.m_Weights[i - 1] -= influence.m_Weights[i];
    }
    // Slots without weight go back to bone 0.
    influence.m_Bones *= glm::u8vec4(greaterThan(influence.m_Weights, glm::vec4(0)));
    return influence;
}

}  // namespace pack
