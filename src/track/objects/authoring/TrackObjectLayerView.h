#pragma once

#include "base/authoring/MeshVisualiser.h"
#include "track/builder/views/ITrackView.h"
#include "track/objects/TrackObjectData.h"

namespace grumm {

// Keeps an object's data true to where its author put it: snaps it to its spline, measures its extent and names it. It
// also previews the object. By itself it acts only while TrackLayer::IsAuthoring.
class TrackObjectLayerView : public ITrackObjectLayerView {
    TYPE(TrackObjectLayerView, ITrackObjectLayerView);

public:
    // A world position, brought onto a spline.
    struct Snap {
        SplinePose pose;
        Vec2 offset;  // from there back to the position, in the spline's frame
        float splineDistance;
    };

    // One thing that the preview shows, by themed paths.
    struct Exhibit {
        std::string model;
        std::string collision;
        SplinePose pose;  // in the world
        float scaleZ = 1;
    };

    // Nothing without such a spline, and beyond its ends.
    static std::optional<Snap> CalcTrackObjectSplineOffset(const TrackLayer& layer, std::string_view splineName,
                                                           Vec3 position);
    static void DrawCollisionGizmos(const Mat4& matrix, const SceneObject& source);

    Ref<TrackLayer> Parent() final { return Layer(); }
    void SetData(const Ref<ITrackObjectData>& newData) final { data = newData.As<TrackObjectData>(); }
    void RefreshAll(bool includeVisualisation) final;
    void RefreshVisualisation();

    // The extent along the track, which always holds the object's origin.
    void CalculateRangeAndOriginFromModel(const Ref<SceneObject>& model, float& min, float& max) override;
    std::pair<float, float> CalculateRangesForThemes(std::span<const std::string> paths,
                                                     std::span<const std::string> themes);

    // Whether the layer's preview is set to a configuration and a quality that have this object.
    bool IsConfigActive() const;
    bool ShouldDrawGizmos() const;
    std::string GetLayerPrefixName() const;

    // The components that the roots of its templates should carry; null for any.
    virtual const Type* GetExpectedModelType() const;
    virtual const Type* GetExpectedCollisionType() const;
    virtual std::vector<Exhibit> Exhibits() const;
    virtual void DrawGizmos(bool selected);

protected:
    virtual std::string GetTrackObjectTypeName() const { return "Obj"; }
    // What follows the prefix in its name.
    virtual std::string Caption() const;
    virtual void RefreshData();
    // The part of a model's template that is previewed.
    virtual Ref<SceneObject> GetSceneObjectForVisualisation(const Ref<SceneObject>& model) const { return model; }

    template <class Data = TrackObjectData>
    Data& DataAs() const
    {
        return dynamic_cast<Data&>(data ? *data : *GetComponentInChildren<TrackObjectData>(Inactive::Include));
    }
    Ref<TrackLayer> Layer() const { return GetComponentInParents<TrackLayer>(); }
    Ref<SceneObject> LoadTemplate(std::string_view path) const;
    template <class T>
    Ref<T> LoadComponent(std::string_view path) const
    {
        const Ref<SceneObject> loaded = LoadTemplate(path);
        return loaded ? loaded->GetComponent<T>() : nullptr;
    }

    BakedSplinePtr FindCachedLocalSpline() const;
    // The world frame of the spline, that far past the object. It runs straight on beyond the spline's ends.
    SplinePose FrameAt(float along) const;
    SplinePose GetObjectPosition() const;
    static void ExtendRange(const SceneObject& model, const SplinePose& placement, float& min, float& max);

    static void DrawBox(const SplinePose& pose, Vec3 size, Color color);
    // Through the points that `pointAt` gives from 0 to 1.
    static void DrawPath(int segments, Color color, const std::function<Vec3(float)>& pointAt);
    void DrawPoolingRangeGizmos() const;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override { DestroyVisualisation(); }
    void OnDrawGizmos();

    const MeshVisualiser& VisualiserOf(const std::string& model);
    void DrawVisualisation();
    void DestroyVisualisation();

    Ref<TrackObjectData> data;  // the first on or below its object, unless set
    OrderedMap<std::string, MeshVisualiser> m_Visualisers;
};

}  // namespace grumm
