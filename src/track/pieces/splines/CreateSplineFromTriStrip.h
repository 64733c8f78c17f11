#pragma once

#include "kits/splines/KitSpline.h"

namespace engine {
class Mesh;
}

// Turns a guide mesh into a spline.
namespace grumm::CreateSplineFromTriStrip {

// Rebuilds the spline through the corners of the mesh's triangles, each point once. Every triangle is gone round from
// its corner `startVert`, leaving out its corner `skipVert`. `localTransform`, if given, places the mesh.
void Create(KitSpline& spl, const Mesh& mesh, const Ref<Transform>& localTransform, int startVert, int skipVert,
            bool clockwise, bool flippedDirection);

// Turns each control point to look at the next, and the last as the one before it.
void OrientSplineCPsInDirection(KitSpline& spl);

}  // namespace grumm::CreateSplineFromTriStrip
