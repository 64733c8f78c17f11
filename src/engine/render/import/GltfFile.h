#pragma once

#include "engine/math/Math.h"

#include <tiny_gltf.h>

namespace engine {

// A .glb file, parsed. It may come from a download, so it reaches no other file, and every read is checked. Whatever is
// wrong with it throws.
class GltfFile {
public:
    explicit GltfFile(std::string_view bytes);

    const tinygltf::Model* operator->() const { return &m_Model; }

    // An accessor's numbers, element after element. Normalised ones come as fractions.
    std::vector<double> Numbers(int accessor) const;
    // Its elements, with what they lack taken from `fill`. Nothing for the accessor -1.
    std::vector<Vec4> Vectors(int accessor, Vec4 fill = Vec4(0)) const;

    // The file's space is right-handed, and the game's its mirror image in x.
    static Vec3 Mirrored(Vec3 vector) { return {-vector.x, vector.y, vector.z}; }
    static Quat Mirrored(Quat rotation) { return {rotation.w, rotation.x, -rotation.y, -rotation.z}; }
    static Mat4 Mirrored(const Mat4& matrix);

private:
    tinygltf::Model m_Model;
};

}  // namespace engine
