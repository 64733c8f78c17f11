#pragma once

#include "track/pieces/TrackCategories.h"
#include "track/pieces/TrackConnectionPoint.h"
#include "track/pieces/TrackRefBase.h"
#include "track/pieces/splines/SplineLocalCache.h"

namespace grumm {

class Context;
class TrackNode;

// What a piece needs of a layer in order to preview it.
class ILayerPreview {
public:
    virtual ~ILayerPreview() = default;
    // Builds all of the layer on the piece, under `target`, from assets that are not pooled.
    virtual void BuildPreview(TrackBase& track, const Context& themeContext, DecorationLevel level,
                              const Ref<Transform>& target) = 0;
};

// A piece of track: what the builder lays end to end. It names a reference, and building it makes its instance, a
// private copy of that. Pieces are linked from output to input, built or not; between built ones the splines are joined
// too. A piece is built once and then only moved: call OnTrackMoveCompleted after each move. A connection that does not
// exist throws std::out_of_range.
class TrackBase : public Component {
    TYPE(TrackBase, Component);

public:
    using Direction = TrackConnectionDirection;
    using Tracks = std::vector<Ref<TrackBase>>;

    // A layer to preview while authoring.
    struct LayerDesc {
        RECORD(LayerDesc);

        Ref<ILayerPreview> layer;
        int seed = 0;
        float dynamicStartTf = 0;
        float dynamicEndTf = 1;
    };

    // An output and an input that could be linked.
    struct ConnectionDistancePair {
        Ref<TrackBase> output;
        Ref<TrackBase> input;
        int outputId = 0;
        int inputId = 0;
        float distance = 0;
    };

    static constexpr float DefaultAutoConnectDistance = 5;

    // One required category is enough, and no requirement is met too.
    bool MeetsTrackRequirements(TrackCategory pTrackCatsRequire, TrackCategory pTrackCatsExclude) const;

    // Reference and instance

    const Ref<TrackRefBase>& reference() const { return _refTrack; }
    const Ref<TrackRefBase>& instance() const { return _instance; }
    bool HasReference() const { return bool(_refTrack); }
    bool HasInstance() const { return bool(_instance); }

    virtual void Initialize() { initialized = true; }
    // Drops the instance and the links. A reference whose connections are not set up is refused, with its errors.
    void SetReference(const Ref<TrackRefBase>& newReference);
    void ClearReference();
    void BuildInstance();
    void DestroyInstance() { SetInstance(nullptr); }
    virtual void SetInstance(const Ref<TrackRefBase>& newInstance);
    // Carries a point of the reference to where this piece puts it.
    Mat4 GetReferenceToInstanceMatrix() const;

    // Connections

    // In world space, at the piece's present pose, built or not.
    virtual SplinePose GetConnectionPosRot(Direction dir, int connId);
    TrackConnectionPoints& GetConnections(Direction direction);
    // Inputs, then outputs.
    TrackConnectionPoints GetAllConnectionPoints() const;
    int GetNumActiveConnections(Direction dir);

    // These undo the links that either end had. They do not ask whether the ends fit.
    void ConnectOutput(int outputId, TrackBase& target, int targetInputId);
    void ConnectInput(int inputId, TrackBase& target, int targetOutputId);
    void DisconnectOutput(int outputId = 0);
    void DisconnectInput(int inputId = 0);
    void Disconnect(Direction dir, int index);
    void DisconnectAll();
    // False unless both pieces are built.
    bool CanConnectOutputTo(int outputId, const TrackBase& target, int targetInputId) const;
    bool CanConnectInputTo(int inputId, const TrackBase& target, int targetOutputId) const;

    // These add this piece and all that links lead to, depth first.
    void FindConnectedTracks(Tracks& found);
    void FindConnectedTracks(Direction direction, Tracks& found);
    // A piece for each link.
    Tracks GetAllAdjacentTrack() const;

    // Splines

    virtual Ref<KitSpline> FindSpline(std::string_view name) const;
    // The baked spline in world space. It is baked once for each pose of the piece. An unknown name gives null.
    BakedSplinePtr GetCachedSpline(KitSpline& spline);
    BakedSplinePtr GetCachedSpline(std::string_view splName);
    void ResetSplineCache();
    void OnTrackMoveCompleted() { RestoreSplineLocalCache(); }
    virtual void SetSplineAutoRefresh(bool autoRefresh);
    void SetSplineGizmoVisility(GizmoVisibility visibility);

    // Around the lanes; zero without an instance.
    const Bounds& localBounds() const { return _localBounds; }
    Bounds worldBounds() const;
    // Of equally near splines, the first.
    ClosestSplineResult FindClosestPointOnLanes(Vec3 p) { return FindClosestPoint(laneSplines, p); }
    ClosestSplineResult FindClosestPointOnAlignment(Vec3 p) { return FindClosestPoint(alignmentSplines, p); }

    // Authoring

    // An index of -1 is the end of the list.
    Ref<TrackConnectionPoint> AddConnectionPoint(Direction direction, int index = -1);
    void RemoveConnectionPoint(Direction dir, int index = -1);
    void UpdateConnectionPointIndexes(Direction dir, int startingIndex);
    void UpdateConnectionTransforms();
    // The inputs of `tracks` that fit an output of this piece and lie nearer than `maxDistance`, as they are found.
    std::vector<ConnectionDistancePair> FindAllConnectionsWithinRange(const Tracks& tracks, float maxDistance,
                                                                      bool skipConnected);
    // Links each free output to the first such input that is free. Without `tracks` it looks through the scene.
    void AutoConnectOutputs(float maxDistance = DefaultAutoConnectDistance, const std::optional<Tracks>& tracks = {});
    // Moves the piece so that the input lies on the output that it is linked to.
    void AlignToInput(int inputId);

    void BuildLayers(std::span<const LayerDesc> pDescs, const Context& pThemeContext, DecorationLevel pDecorationLevel,
                     const Ref<Transform>& pTargetParentTransform);
    void BuildBaseMeshLayers(const Context& pThemeContext);
    void BuildDecorationLayers(const Context& pThemeContext);
    void BuildLaneItemLayers(const Context& pThemeContext);
    void DestroyBaseMeshLayers() { DestroyPreview(_baseMeshLayersGroup); }
    void DestroyDecorationLayers() { DestroyPreview(_decorationLayersGroup); }
    void DestroyLaneItemLayers() { DestroyPreview(_laneItemLayersGroup); }
    bool HasBaseMeshLayers() const { return HasPreview(_baseMeshLayersGroup); }
    bool HasDecorationLayers() const { return HasPreview(_decorationLayersGroup); }
    bool HasLaneItemLayers() const { return HasPreview(_laneItemLayersGroup); }
    virtual void DrawGizmos(bool /*selected*/) {}

    TrackCategory categories{};
    Ref<TrackNode> parentNode;  // set by the node that holds the piece
    TrackConnectionPoints inputConnections;
    TrackConnectionPoints outputConnections;
    // The instance's.
    TrackRefSplines laneSplines;
    TrackRefSplines alignmentSplines;

    std::vector<LayerDesc> baseMeshLayers;
    std::vector<LayerDesc> decorationLayers;
    std::vector<LayerDesc> laneItemLayers;
    DecorationLevel decorationlevel = DecorationLevel::Fastest;

protected:
    void OnCreated() override;
    // A copy of the reference under this piece, in the shape that it is to have.
    virtual Ref<TrackRefBase> BuildPassInstance();
    virtual void CaptureSplineLocalCache();
    void CaptureSpline(KitSpline& spline);

private:
    void MatchConnectionCount(Direction dir, size_t count);
    void DropInstance();
    void FinaliseInstancePass();
    void ReconnectInstance();
    static void JoinSplines(const TrackConnectionPoint& output);
    void FindLinkedTracks(std::span<const Direction> directions, Tracks& found);

    void ResetSplineCacheIfMoved();
    BakedSplinePtr AddToSplineCache(KitSpline& spline);
    void RestoreSplineLocalCache();
    Bounds CaclulateLocalBounds();
    ClosestSplineResult FindClosestPoint(const TrackRefSplines& splines, Vec3 p);

    static bool HasPreview(const Ref<Transform>& group) { return group && group->ChildCount() > 0; }
    static void DestroyPreview(const Ref<Transform>& group);
    void OnDrawGizmos();

    Ref<TrackRefBase> _refTrack;
    Ref<TrackRefBase> _instance;
    Bounds _localBounds;
    bool initialized = false;
    Ref<Transform> _connectionsGroup;
    Ref<Transform> _baseMeshLayersGroup;
    Ref<Transform> _decorationLayersGroup;
    Ref<Transform> _laneItemLayersGroup;

    // A piece has a handful of splines, so these are searched in a row.
    std::vector<std::pair<Ref<KitSpline>, BakedSplinePtr>> splineCacheObj;
    // The same baked splines, by the names that they had when baked.
    std::vector<std::pair<std::string, BakedSplinePtr>> splineCacheNamed;
    std::vector<std::pair<Ref<KitSpline>, SplineLocalCache>> splineLocalCache;
    Vec3 splineCacheTransformSnapshotPos{0};
    Quat splineCacheTransformSnapshotRot = kNoRotation;
};

}  // namespace grumm
