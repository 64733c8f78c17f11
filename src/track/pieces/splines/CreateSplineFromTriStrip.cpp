/*
 * Replaces the contents of a kit spline with points taken from a mesh's triangles. Corners are
 * read in index order, repeats are dropped, the list is reversed on request, and each control
 * point is then turned towards the next.
 */
#include "track/pieces/splines/CreateSplineFromTriStrip.h"

#include "engine/render/Mesh.h"

namespace grumm::CreateSplineFromTriStrip {
namespace {

constexpr int kGranularity = 4;

std::vector<Vec3> StripPoints(const MeshData& mesh, const Mat4& toWorld, int startVert, int skipVert, bool clockwise)
{
    std::vector<Vec3> points;
    for (const MeshData::Indices& indices : mesh.subMeshes) {
        for (size_t slot = 0; slot < indices.size() / 3 * 3; ++slot) {
            // Steps of 2 modulo 3 walk the triangle backwards: from corner 0, clockwise reads 0,
            // 1, 2 and otherwise 0, 2, 1.
            const size_t corner = (startVert + slot % 3 * (clockwise ? 1 : 2)) % 3;
            const Vec3 point = MultiplyPoint(toWorld, mesh.positions.at(indices[slot / 3 * 3 + corner]));
            // Triangles in a strip share corners, so a point already taken is skipped. Only
            // exactly equal positions match.
            if (static_cast<int>(corner) != skipVert && std::ranges::find(points, point) == points.end())
                points.push_back(point);
        }
    }
    return points;
}

}  // namespace

void Create(KitSpline& spl, const Mesh& mesh, const Ref<Transform>& localTransform, int startVert, int skipVert,
            bool clockwise, bool flippedDirection)
{
    const Mat4 toWorld = localTransform ? localTransform->LocalToWorld() : Mat4(1);
    std::vector<Vec3> points = StripPoints(mesh.Data(), toWorld, startVert, skipVert, clockwise);
    if (flippedDirection)
        std::ranges::reverse(points);

    spl.Clear();
    for (const Vec3& point : points)
        spl.Add()->GetTransform().SetPosition(point);
    // Needs all points in place, since each looks at the next.
    OrientSplineCPsInDirection(spl);
    spl.m_Granularity = kGranularity;
    spl.Refresh();
}

void OrientSplineCPsInDirection(KitSpline& spl)
{
    // The last point keeps the direction of the leg before it; a lone point faces forward.
    Vec3 direction = kForward;
    for (int index = 0; index < spl.ControlPointCount(); ++index) {
        if (index + 1 < spl.ControlPointCount())
            direction = spl.PointAt(index + 1).Position() - spl.PointAt(index).Position();
        spl.PointAt(index).GetTransform().SetRotation(LookRotation(direction));
    }
}

}  // namespace grumm::CreateSplineFromTriStrip
