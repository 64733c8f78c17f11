#pragma once

#include "pack/source/Files.h"

#include <set>

namespace pack {

// Keeps the outputs of one pack apart from the data until the whole pack is accepted, so that a refused pack leaves
// the data byte for byte as it was. Outputs are given by their place from the data folder, which may lead into a folder
// beside it ("../data.parts/..."); the staging folder, beside the data too, mirrors both.
class Staging {
public:
    // Clears what an interrupted pack may have left.
    explicit Staging(const Path& data);

    void Write(const std::string& place, const std::string& bytes);
    // Where the pack sees an output: the staged file when this pack wrote it, else the one in the data.
    Path Locate(const std::string& place) const;
    // The path that a staged file will have once published; others stay as they are.
    Path Published(const Path& file) const;

    // Moves every staged file into place, each in one step.
    void Publish();
    void Discard();

private:
    Path StagedPath(const std::string& place) const;

    Path m_Data;
    Path m_Folder;
    Path m_Mirror;  // the data's own name within the staging folder
    std::set<std::string> m_Places;
};

}  // namespace pack
