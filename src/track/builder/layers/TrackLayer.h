#pragma once

#include "base/Validation.h"
#include "bundles/YieldTimer.h"
#include "bundles/pools/Requirements.h"
#include "bundles/resman/ResMan.h"
#include "track/builder/TrackServiceProvider.h"
#include "track/builder/views/ITrackObjectData.h"
#include "track/pieces/TrackBase.h"
#include "track/pieces/deform/DeformToSpline.h"

namespace grumm {

class ITrackObjectLayerView;

// Objects that can be laid on any piece of one reference: the root of a template whose child "Track Objects" holds
// them. The layer has up to 32 configurations, and each object says in which of them it is present.
class TrackLayer : public Component, public IValidatable, public ILayerPreview {
    TYPE(TrackLayer, Component);

public:
    // Whether an object must lie wholly inside a window, or only overlap it.
    ENUM(RangeType, Complete, Partial);

    struct Configuration {
        RECORD(Configuration);

        bool IsSpeedInRange(float speed) const { return minSpeed <= speed && speed <= maxSpeed; }

        std::string name;
        bool ignore = false;
        float minSpeed = 0;
        float maxSpeed = 100;
        bool mirrorable = true;  // a mirrored twin is made when the layer is loaded
    };

    using AssetCounts = OrderedMap<std::string, int>;
    using ObjectCounts = OrderedMap<const Type*, int>;

    static constexpr int kMaxConfigurations = 32;
    static constexpr float speedRangeSliderMax = 18;

    // 0 for an index that no configuration can have.
    static constexpr int ConfigFlag(int index) { return index >= 0 && index < kMaxConfigurations ? 1 << index : 0; }

    int ConfigurationCount() const { return static_cast<int>(configurations.size()); }
    const Configuration& GetConfiguration(int index) const { return configurations.at(index); }
    // Ignored ones count too.
    bool HasConfigurationsForSpeed(float speed) const;

    // One required category is enough for the first; the second wants them all.
    bool MeetsLayerRequirements(LayerCategory require, LayerCategory exclude) const;
    bool HasCategories(LayerCategory categories) const { return HasAll(categoryFlags, categories); }

    bool HasAnyThemeExclusions() const { return !excludeThemes.empty(); }
    bool HasAnyThemeRequirements() const { return !requiredThemes.empty(); }
    bool HasExcludedTheme(const Context& context) const;
    // True when the layer requires none.
    bool HasRequiredTheme(const Context& context) const;

    const Ref<TrackRefBase>& RefTrack() const { return refTrack; }
    bool IsRefTrackDynamic() const;
    bool IsTrackCompatible(const TrackBase& track) const;
    // Metres of one repetition. On static pieces too, only the objects within it are given pools.
    int DynamicLength() const { return dynamicLength; }
    void SetDynamicLength(int length);

    // Made when it is missing.
    Ref<Transform> TrackObjects() const;
    // Inactive ones too. Sorted, they come in the order in which the hero meets them.
    TrackObjectDataList GetAllTrackData(bool sorted) const;
    static bool IsTrackDataActive(const ITrackObjectData& data, int configFlags, DecorationLevel level);
    static bool IsTrackDataActive(const ITrackObjectData& data, int configFlags, DecorationLevelFlags levels);

    // `distance` is how far the hero is past the object's origin, and the extent is measured from there, unscaled.
    static bool IsInRange(float extentStart, float extentEnd, float layerScale, float distance, float rangeAhead,
                          float rangeBehind, RangeType type);
    static bool IsInRange(const ITrackObjectData& data, float layerScale, float distance, float rangeAhead,
                          float rangeBehind, RangeType type);

    // The most instances of each asset, or class of view, that any stretch of any one configuration needs.
    AssetCounts ConstructAssetRequirements(DecorationLevel level, float maxViewableDistance, float sampleStep) const;
    ObjectCounts ConstructObjectRequirements(DecorationLevel level, float maxViewableDistance, float sampleStep) const;
    // Add the needs of the active ones among `objects`.
    static void ConstructAssetRequirements(IAssetRequirementBuilder& builder, const TrackObjectDataList& objects,
                                           int configMask, DecorationLevel level, float maxViewableDistance);
    static void ConstructObjectRequirements(IObjectRequirementBuilder& builder, const TrackObjectDataList& objects,
                                            int configMask, DecorationLevel level);
    // The objects that touch a window of `length`, for a window every `step`. A window runs on into the next
    // repetition.
    std::vector<TrackObjectDataList> CreateSamplesOfData(float length, float step) const;

    // Appends a mirrored twin of each mirrorable configuration. A limit of -1 is none.
    Routine MirrorConfigs(YieldTimerPtr timer, int maxInstantiationsPerSlice);

    void RunValidation() override;
    // Throws when a context in which the layer may be used lacks one of its assets.
    void ValidateForThemes(std::span<const Context> contexts) const;
    std::vector<std::string> FindMissingAssets(const Context& context) const;
    std::vector<std::string> ListAssets(int configMask, DecorationLevelFlags levels) const;

    // The rest serves authoring.

    // Set by a tool that edits layers. It is off while the game runs.
    static bool IsAuthoring();
    static void SetAuthoring(bool authoring);

    // Gives the new configuration's index. -1 appends.
    int AddConfiguration(std::string name, int index = -1);
    void SwapConfiguration(int a, int b);
    static int SwapBit(int value, int a, int b);
    void RemoveConfiguration(int index);
    void ClearAllObjectsConfigFlags(int flag);
    void SetAllObjectsConfigFlags(int flag);
    // Null, or -1, when the mask names none.
    const Configuration* GetFirstActiveConfiguration() const;
    const Configuration* GetFirstActiveConfiguration(int mask) const;
    int GetFirstActiveConfigurationIdx(int mask) const;
    void CycleConfiguration();

    // Refuses a reference that fails its own checks.
    void SetRefTrack(const Ref<TrackRefBase>& track);
    // Bakes the reference's splines in the layer's space. A running game never does.
    void BuildCachedSplines();
    BakedSplinePtr FindCachedLocalSpline(std::string_view name) const;
    TrackRefSplines GetAllSplines() const;
    TrackRefSplines GetAllLaneSplines() const;
    std::string GetDefaultSpline() const;
    bool IsMirrorable() const;

    Context VisualisationThemeContext() const;
    bool IsVisualisationThemeContextValid() const;
    // From the themes of the preview; empty when those are not valid.
    template <class T>
    Ref<T> LoadThemedTemplate(std::string_view path) const
    {
        if (!IsVisualisationThemeContextValid())
            return nullptr;
        return ResMan::Instance()->LoadObjectWithContext<T>(VisualisationThemeContext(), path);
    }

    Ref<ITrackObjectLayerView> AddLayerViewForData(ITrackObjectData& data);
    void RefreshDataImmediately();
    // Shows every active object on `track` at once, with views of its own under `target`.
    void TestBuildLayer(const Ref<TrackBase>& track, const TrackServiceProviderPtr& services,
                        const Context& themeContext, DecorationLevel level, const Ref<Transform>& target);
    void BuildPreview(TrackBase& track, const Context& themeContext, DecorationLevel level,
                      const Ref<Transform>& target) override;
    void DrawGizmos();
    static void GizmosDrawLine(std::span<const Vec3> points, Color color);

    std::vector<Configuration> configurations;
    LayerCategory categoryFlags{};
    std::vector<std::string> excludeThemes;
    std::vector<std::string> requiredThemes;  // one of them is enough
    DeformToSpline::Mode dynamicFillMode = DeformToSpline::Mode::OnceNoScale;

    std::string notes;
    bool hideGizmos = false;
    bool showPipeBend = false;
    int visualisationConfigMask = 0;
    DecorationLevel visualisationQuality{};
    std::string visualisationThemeIdentifier;
    Context visualisationThemeOverride;  // wins over the identifier

protected:
    virtual Context FindTrackLayerVisualisation(std::string_view identifier) const = 0;

private:
    void OnActivated() override;
    void OnDeactivated() override;

    int AddMirroredConfiguration(int source);
    bool CanMirror(const ITrackObjectData& data) const;
    void ValidateSpeeds() const;
    void ValidateChicane() const;
    BakedSplinePtr BakeLocalSpline(TrackRefSpline& spline) const;

    Ref<TrackRefBase> refTrack;
    int dynamicLength = 50;
    OrderedMap<std::string, BakedSplinePtr> m_CachedLocalSplines;
};

// The class that layer templates carry. It asks the game in which themes it is previewed.
class GameTrackLayer final : public TrackLayer {
    TYPE(GameTrackLayer, TrackLayer);

    Context FindTrackLayerVisualisation(std::string_view identifier) const override;
};

// For authoring tools: these mark a field that names one of the layer's splines, and one that holds configuration
// flags.
struct TrackLayerSplinePopup {
    bool onlyLaneSplines = false;
};

struct TrackLayerConfigAttribute {};

}  // namespace grumm
