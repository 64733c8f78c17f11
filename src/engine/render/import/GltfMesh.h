#pragma once

#include "engine/render/MeshData.h"

namespace engine {

class GltfFile;

// One of a file's meshes, with a sub-mesh for each primitive. `skin` is -1 for a rigid one.
MeshData ReadMesh(const GltfFile& file, int mesh, int skin);

}  // namespace engine
