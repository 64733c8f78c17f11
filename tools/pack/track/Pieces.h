#pragma once

#include "pack/source/Document.h"
#include "pack/track/Reference.h"

// References and pieces. docs/track.md describes their sources.
namespace pack {

Node BuildReference(Job& job, const Node& source);
Node BuildPiece(Job& job, const Node& source);

}  // namespace pack
