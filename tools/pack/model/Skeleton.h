#pragma once

#include "pack/model/Part.h"

namespace pack {

// A bone rests unturned, so an animation's angles are about the model's own axes.
struct Bone {
    std::string m_Name;
    int m_Parent = -1;
    Vec3 m_Position{0};  // in the model's space
};

// The bones that move a corner, and by how much. The weights add up to 1.
struct Influence {
    glm::u8vec4 m_Bones{0};
    glm::vec4 m_Weights{1, 0, 0, 0};
};

class Skeleton {
public:
    // Reads the tree under a model's "bones".
    explicit Skeleton(const Node& bones);

    // Parents come before their children.
    const std::vector<Bone>& Bones() const { return m_Bones; }
    // -1 when there is no such bone.
    int Find(std::string_view name) const;
    // Throws when there is none.
    int IndexOf(const std::string& name) const;

    // A solid that names no bone follows the first.
    Influence InfluenceAt(const Solid& solid, Vec3 position) const;

private:
    void Read(const Node& bone, int parent, bool mirrored);

    std::vector<Bone> m_Bones;
};

}  // namespace pack
