#pragma once

#include "pack/source/Job.h"

namespace pack {

// What a converter turns into data. The name is a resource path: from the root, and without an extension.
struct Document {
    std::string m_Name;
    Node m_Body;
    Place m_Place;  // where it begins: its entry under "files", or the top of the source
};

// Reads a job's YAML source with its includes and parameters worked in (content/README.md gives the rules). That is
// one document of the given name, or one for each entry under "files".
std::vector<Document> LoadDocuments(Job& job, const std::string& name);

// Reads another file in the same way, by a value of the form that "include" takes.
Node LoadIncluded(Job& job, const Node& reference);

}  // namespace pack
