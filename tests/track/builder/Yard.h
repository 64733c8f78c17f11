/*
 * Declares the simple track object and the fixture that the builder tests share. Marker holds the
 * data a test writes, MarkerView shows it on a laid piece, and MarkerLayerView accompanies it in
 * the layer document. YardTest owns the builder and also plays the part of the game, answering its
 * questions about the sky window, the hero's speed and the theme. The usual order is Declare,
 * Build, then Add; the declared layers are kept as text until Build loads the themes.
 */
#pragma once

#include "support/WorldTest.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/views/ViewFactories.h"

namespace grumm {

// The simplest kind of track object: it may have a model, and may be a respawn point.
class Marker : public ITrackObjectData {
    TYPE(Marker, ITrackObjectData);

public:
    int ActiveConfigs() const override { return configs; }
    void SetActiveConfigs(int flags) override { configs = flags; }
    DecorationLevelFlags ActiveQualityFlags() const override { return quality; }
    void SetActiveQualityFlags(DecorationLevelFlags flags) override { quality = flags; }
    float Chance() const override { return 1; }
    const std::string& ContiguousGroup() const override { return group; }
    void SetContiguousGroup(std::string name) override { group = std::move(name); }
    bool ContiguousChild() const override { return isChild; }
    void SetContiguousChild(bool child) override { isChild = child; }
    const std::string& SplineName() const override { return spline; }
    void SetSplineName(std::string name) override { spline = std::move(name); }
    // The object's local z is its distance along the layer; LayerDocument writes Object::z there.
    float LayerSplineDist() const override { return GetTransform().LocalPosition().z; }
    // Both range ends are relative to that distance: a marker at 20 with reach 5 covers 15 to 25.
    float PoolingRangeMin() const override { return -reach; }
    float PoolingRangeMax() const override { return reach; }
    eTrackObjectSkyMode SkyMode() const override { return sky; }
    bool VisibleDuringBoost() const override { return visibleDuringBoost; }
    bool DestroyOnBoostEnd() const override { return destroyOnBoostEnd; }
    bool Indestructable() const override { return indestructable; }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const override { builder.Add(model); }
    void AddObjectTypeRequirements(IObjectRequirementBuilder&) const override {}
    // Mirroring twice restores x. MarkerView does not use x when it places itself.
    void MirrorAboutSpline() override { x = -x; }

    int configs = 0x07FFFFFF;
    // The default includes the level Good at which the fixture starts the builder; a marker set to
    // Fantastic alone is left out.
    DecorationLevelFlags quality{63};
    std::string group;
    bool isChild = false;
    std::string spline = "Align";
    float reach = 1;
    float x = 0;
    eTrackObjectSkyMode sky{};
    bool visibleDuringBoost = true;
    bool destroyOnBoostEnd = true;
    bool indestructable = false;
    bool respawn = false;
    std::string model;
};

// Between OnAppliedToTrack and OnRemovalFromTrack, placement holds the piece, the data and the
// scale. The range methods and IsRespawnPoint read through it, so they need a view that is
// applied.
class MarkerView : public ITrackObjectTrackView {
    TYPE(MarkerView, ITrackObjectTrackView);

public:
    Ref<TrackBase> ParentTrack() const override { return placement.parentTrack; }
    Ref<ITrackObjectData> IData() const override { return placement.data; }
    void OnAppliedToTrack(const Placement& where) override;
    void OnRemovalFromTrack() override;
    void UpdateAssetsInRange(float distance, float ahead, float behind) override;
    bool HasAssetsInRange(float distance, float ahead, float behind, TrackLayer::RangeType type) const override;
    bool IsRespawnPoint() const override { return placement.data.As<Marker>()->respawn; }

    Placement placement;
    // Null while the model is out of range or the marker names none. The view gives it back when
    // it leaves the track.
    AssetTokenPtr model;
};

// Sits beside Marker on the same object. It measures no model, reporting a range of 0 to 0, and
// counts refreshes instead of doing any work.
class MarkerLayerView : public ITrackObjectLayerView {
    TYPE(MarkerLayerView, ITrackObjectLayerView);

public:
    Ref<TrackLayer> Parent() override { return GetComponentInParents<TrackLayer>(); }
    void SetData(const Ref<ITrackObjectData>& marker) override { data = marker; }
    void RefreshAll(bool) override { ++refreshes; }
    void CalculateRangeAndOriginFromModel(const Ref<SceneObject>&, float& min, float& max) override { min = max = 0; }

    Ref<ITrackObjectData> data;
    int refreshes = 0;
};

// A builder over the pieces of tests/content/Yard. A test declares layers, which go into the theme's matrices, and then
// calls Build. Layers are called by their short names.
class YardTest : public WorldTest, public Tracked, public ITrackGame {
protected:
    using Kind = ThemedLayerMatrices::MatrixLayer;
    using Slot = TrackNode::LayerMgrId;

    struct Object {
        float z;
        std::string fields{};  // of its Marker
    };

    struct Layer {
        Kind kind;
        std::string name;
        std::vector<Object> objects{};
        std::string fields{};  // of its TrackLayer, over one configuration and a length of 100
        // The layer's reference track is the piece of this name with Ref added, such as
        // StraightRef.
        std::string reference = "Straight";
        std::string theme = "Yard";
    };

    YardTest();

    // An empty name stays empty, so Item can describe a piece without a layer.
    static std::string Path(std::string_view name) { return name.empty() ? "" : std::string(name) + ".json"; }
    static std::string LayerDocument(const Layer& layer);
    Ref<TrackLayer> SpawnLayer(const Layer& layer);

    void AddThemed(const std::string& theme, const std::string& name, std::string_view yaml);
    void Declare(const Layer& layer);
    // Writes the matrices, in which every layer is enabled for every piece, and loads the themes.
    void LoadThemes();
    // Also builds, and fills the pools, for the one context.
    void Build(const Context& context = Context("Yard"), float budget = YieldTimer::NeverYieldTime);
    // A step a frame.
    void Run(Routine job);

    TrackQueueItem Item(std::string_view piece, std::string_view laneItem = {}) const;
    Ref<TrackNode> Add(std::string_view piece, std::string_view laneItem = {}, int tip = 0);
    TrackLayerMetaPtr Meta(std::string_view name, Kind kind = Kind::Laneitems) const;

    // Read anew at each call, so a test may change skyWindow between two updates. An empty value
    // means that there is no boost.
    std::optional<SkyWindow> GetSkyWindow() const override { return skyWindow; }
    std::optional<SpeedRange> GetHeroSpeedRange() const override { return SpeedRange{10, 30}; }
    Context FindTrackLayerVisualisation(std::string_view identifier) const override { return Context(identifier); }

    const Context yard{"Yard"};
    // Snow lies within Yard and still draws on its layers: the rocks of Many remain in use after a
    // change to Snow.
    const Context snow{"Yard.Snow"};
    Ref<TrackBuilder> builder;
    std::optional<SkyWindow> skyWindow;

private:
    OrderedMap<std::string, std::vector<std::string>> m_Files;  // by theme
    // Keyed by theme and kind, each value being a run of YAML rows. The mere presence of a key
    // makes LoadThemes write that matrix.
    OrderedMap<std::pair<std::string, Kind>, std::string> m_Rows;
};

}  // namespace grumm
