#pragma once

#include "Prelude.h"

namespace grumm {

// Says which stretch of the mesh on its object repeats along a spline.
class DeformToSplineReference : public Component {
    TYPE(DeformToSplineReference, Component);

public:
    // Outlines that stretch.
    void DrawGizmos() const;

    float repeatMinZ = 0;
    float repeatLengthZ = 10;
    bool autoCalculateRepeatBounds = true;  // keeps it at all of the mesh

private:
    void OnCreated() override { FollowMesh(); }
    void OnFrame() override { FollowMesh(); }
    void FollowMesh();
    std::optional<Bounds> MeshBounds() const;
};

}  // namespace grumm
