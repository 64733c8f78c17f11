#pragma once

#include "pack/source/Document.h"

// References and pieces. docs/track.md describes their sources.
namespace pack {

// A straight stretch of rails along +z.
struct Reference {
    static constexpr float kLaneWidth = 3;
    static constexpr const char* kAlignment = "Align";

    static Reference Read(const Node& source);
    // Reads the one at a resource path.
    static Reference Load(Job& job, const Node& path);

    float LaneX(int lane) const { return (float(lane) - float(m_Lanes - 1) / 2) * kLaneWidth; }

    float m_Length = 0;
    int m_Lanes = 0;
};

Node BuildReference(Job& job, const Node& source);
Node BuildPiece(Job& job, const Node& source);

}  // namespace pack
