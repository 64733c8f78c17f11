#pragma once

#include "pack/source/Document.h"

namespace pack {

// X.svg gives X.png, a pixel to the unit. A sheet gives a picture of each symbol, in the sheet's folder.
void ConvertPicture(Job& job, const std::string& name);

// These give X.png and its description X.json: from the sheet X.atlas.svg, and from the sheets, drawings and folders
// that X.atlas.yaml lists.
void ConvertAtlasSheet(Job& job, const std::string& name);
void ConvertAtlasList(Job& job, const Document& document);

}  // namespace pack
