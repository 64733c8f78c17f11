#pragma once

#include "pack/picture/Image.h"
#include "pack/source/Job.h"

namespace pack {

struct Sprite {
    std::string m_Name;
    Image m_Image;
    glm::ivec4 m_Border;  // left, top, right and bottom, in pixels: what a sliced sprite does not stretch
    Place m_Place;
};

// Draws an SVG file at so many pixels to its unit. A file whose root has a size is one sprite, named as the file.
// Any other is a sheet, and gives a sprite for each <symbol> whose id does not begin with "_".
std::vector<Sprite> DrawSprites(Job& job, const Path& file, float scale);

}  // namespace pack
