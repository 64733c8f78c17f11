#pragma once

#include "track/pieces/splines/IBakedSpline.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace grumm {

class DeformToSplineReference;

// Bends what was authored straight along +Z onto a guide spline: z becomes distance, and x and y an offset in the
// guide's frame. The operations are static; the component only holds an author's settings for them.
class DeformToSpline : public Component {
    TYPE(DeformToSpline, Component);

public:
    // How a reference length fills a target length.
    ENUM(Mode, RepeatAndScale, OnceNoScale, ScaleToFill, RepeatNoScale);

    struct FillPlan {
        float lengthScale = 0;
        int iterations = 0;
    };

    // The stretch of the reference that repeats, and the point of its cross-section that comes to lie on the spline.
    struct RefSpan {
        float refCenterX = 0;
        float refCenterY = 0;
        float refMinZ = 0;
        float refLengthZ = 0;
    };

    // An object to place along a spline.
    struct TemplateRef {
        RECORD(TemplateRef);

        Ref<SceneObject> obj;
        float refSplineDistance = 0;
        Vec3 positionOffset{0};
        Quat rotationOffset = kNoRotation;
    };

    // A tf this near to an end takes the pose of the control point there.
    static constexpr float clampDistance = 0.001f;

    // A reference without length is used once, as it is.
    static FillPlan CalculateScaleAndIterations(Mode mode, float targetLength, float refLength);

    // With the clamp at the ends.
    static Vec3 Interpolate(const IBakedSpline& spline, float tf);
    static Vec3 Interpolate(KitSpline& spline, float tf);
    static Quat GetOrientationFast(const IBakedSpline& spline, float tf);
    static Quat GetOrientationFast(KitSpline& spline, float tf);

    // Gives the subject as many control points as the guide has, spread evenly in tf over a section of it.
    static void DeformSplineEqualPoints(const IBakedSpline& guide, KitSpline& subject, Vec2 offset, float guideStartTf,
                                        float guideTfLength, bool refreshSubject);
    // A new spline beside a section of the guide.
    static BakedSplinePtr DeformSplineToSpline(const IBakedSpline& guide, int controlPoints, int granularity,
                                               Vec2 offset, float guideStartTf, float guideTfLength);
    // The same beside all of it, with as many points. A granularity of -1 is the guide's.
    static BakedSplinePtr DeformSplineToSpline(const IBakedSpline& guide, Vec2 offset, int granularity);
    // Moves the subject's control points onto a section of the guide, each by its own tf.
    static void DeformSplineToSpline(KitSpline& guide, KitSpline& subject, Vec2 offset, float guideStartTf,
                                     float guideTfLength, bool refreshSubject);

    // Fills a section of the spline with one bent copy of the renderer's mesh, if there is one, and with copies of the
    // objects. Skinning is not carried.
    static void DeformMesh(const Ref<Transform>& parentMeshesTo, const Ref<Transform>& parentObjectsTo, Mode mode,
                           const IBakedSpline& spline, const Ref<MeshRenderer>& refMeshFilter, bool hideMesh,
                           const RefSpan& span, float targetStartTf, float targetLengthTf,
                           std::span<const Ref<SceneObject>> refObjs);
    static void DuplicateObjectsAlong(const Ref<Transform>& parentObjectsTo, Mode mode, const IBakedSpline& spline,
                                      std::span<const Ref<SceneObject>> refObjs, const RefSpan& span,
                                      float targetStartTf, float targetLengthTf);
    // Where the copies of one object fall.
    static std::vector<float> DuplicatedObjectTFValues(float objectRefSplineDist, const IBakedSpline& targetSpline,
                                                       float targetStartDist, float targetLength, float refSplineScale,
                                                       int refRepeat, float refSplineLength);
    // One copy, not repeated, with positions relative to `meshCenter`.
    static Ref<Mesh> DeformMeshSimple(const Mesh& refMesh, const Mat4& meshToSpline, const IBakedSpline& spline,
                                      float splineStartTf, float splineScale, Vec3 meshCenter, float endClamp);
    // A new object that owns the mesh. It shows it with the materials of `rendererRef`, and without one not at all.
    static Ref<MeshRenderer> CreateMeshFilterForMesh(const Ref<Mesh>& m, const Ref<MeshRenderer>& rendererRef);
    // A mesh with a vertex for each index of the sub-mesh.
    static Ref<Mesh> ExtractSubMesh(const Mesh& source, int subMesh);

    // Empty for an empty source.
    template <class T>
    static std::vector<T> CopyArraySelection(const std::vector<T>& source, std::span<const uint32_t> indices)
    {
        std::vector<T> selection;
        if (source.empty())
            return selection;
        selection.reserve(indices.size());
        for (const uint32_t index : indices)
            selection.push_back(source.at(index));
        return selection;
    }

    const Ref<KitSpline>& spline() const { return m_Spline; }
    void SetSpline(const Ref<KitSpline>& newSpline);

    Ref<DeformToSplineReference> referenceMesh;
    Mode mode = Mode::RepeatAndScale;
    bool autoRebuild = false;  // a refresh of the spline sets `rebuild`
    bool rebuild = false;
    float blendIntoNextCurveSize = 0;
    bool drawSpline = false;
    bool addMeshCollider = false;
    bool hideMesh = false;

private:
    // A plan, laid on a section of a spline.
    struct Fill : FillPlan {
        float start = 0;
        float refMinZ = 0;

        float DistanceAt(float z) const { return start + lengthScale * (z - refMinZ); }
    };

    static Fill PlanFill(Mode mode, const IBakedSpline& spline, const RefSpan& span, float targetStartTf,
                         float targetLengthTf);
    // The pose of the control point at an end that `tf` lies within `clamp` of.
    static std::optional<SplinePose> EndPose(const IBakedSpline& spline, float tf, float clamp);
    static SplinePose PoseAt(const IBakedSpline& spline, float tf);

    void OnCreated() override;
    void OnSplineRefreshed();
    void OnDrawGizmos();

    Ref<KitSpline> m_Spline;
};

}  // namespace grumm
