#pragma once

#include "kits/splines/KitSpline.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace grumm {

// An author's aid: shapes the kit spline on its object to leave one spline and to meet another without a kink.
class AlignSpline : public Component {
    TYPE(AlignSpline, Component);

public:
    static constexpr int kMinCPsPerConn = 3;

    // The control points at each aligned end run straight for that distance.
    void Align(float distance);

    Ref<KitSpline> incommingAlign;
    Ref<KitSpline> outgoingAlign;
    float alignDistance = 5;
    bool execute = false;  // once
    bool executeAlways = false;

private:
    void OnFrame() override;
};

// An author's aid: spreads the bones below its skinned mesh along a spline, spaced as a reference's are, and leaves an
// object "Copy" with a still mesh of the result.
class AlignBonesToSpline : public Component {
    TYPE(AlignBonesToSpline, Component);

public:
    void Align();

    Ref<KitSpline> spline;
    Ref<SkinnedMeshRenderer> referenceMesh;
    bool Realtime = false;
    bool Execute = false;  // once

private:
    void OnFrame() override;
    void SpreadBones();
};

}  // namespace grumm
