#pragma once

#include "pack/model/Assembly.h"
#include "pack/model/Skeleton.h"
#include "pack/source/Document.h"

namespace pack {

struct Model {
    Assembly m_Root;
    Skeleton m_Skeleton;
    std::map<std::string, Node> m_Materials;  // the settings of those in use, by name
};

// Builds a shape list. docs/models.md describes the language.
Model BuildModel(Job& job, const Document& document);

}  // namespace pack
