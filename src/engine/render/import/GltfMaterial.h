#pragma once

#include "engine/render/Material.h"

namespace engine {

class GltfFile;
class Import;

// One of a file's materials: its base colour and picture, and over them what its `extras` say.
//     {shader: Outline, queue: 2001, twoSided: true, _Outline: 0.8, _Color: "#ffd040", _MainTex: Pictures/Coin}
//     {asset: Materials/Coin}      a material asset instead, which models can share
// A number is a float, a list or a text with a leading '#' a colour, and any other text the path of a texture.
Ref<Material> ReadMaterial(const GltfFile& file, int material, Import& import);

}  // namespace engine
