#pragma once

#include "pack/bundle/Layout.h"

namespace pack {

// A bundled theme in its two halves. The paths of both start from the theme's folder.
struct SplitTheme {
    FileSet m_Light;  // ships with the game: documents, models without geometry, and the separator's database
    FileSet m_Heavy;  // the bundle: models, clips, pictures, sounds, and their index
};

// Takes out of a theme all that the game can put back. A file stays whole when anything names it by its resource path,
// other than the theme's own templates in "from" or as a player's clip. `data` holds the theme's files, and all other
// documents and models.
SplitTheme Split(const Layout::Folder& theme, const FileSet& data);

}  // namespace pack
