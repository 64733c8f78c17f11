/*
 * Checks how track layers count their needs, mirror and edit their configurations, validate
 * themselves, and are gathered into matrices of layers against pieces of track. Tests of one layer
 * spawn it directly from a few fields of text. Tests of matrices first declare layers, then call
 * Build, and look at the result through the builder's matrices and the metas found by name. Errors
 * that a test provokes are claimed with ExpectErrors, while failed validation arrives as a
 * ValidationException.
 */
#include "base/random/QWSystemRandom.h"
#include "track/builder/Yard.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;
using LayerTest = YardTest;

// The text may be just a part of the message, but the exception must be a ValidationException.
auto FailsWith(std::string text)
{
    return ThrowsMessage<ValidationException>(HasSubstr(text));
}

// Gives one mask per object, in the layer's order. Bit i stands for configuration i, so 0b101
// means the first and the third.
std::vector<int> ConfigFlagsOf(const TrackLayer& layer)
{
    std::vector<int> flags;
    for (const Ref<ITrackObjectData>& data : layer.GetAllTrackData(false))
        flags.push_back(data->ActiveConfigs());
    return flags;
}

TEST(LayerRangeTest, EndsAreExcludedAndExtentsAreScaled)
{
    using enum TrackLayer::RangeType;
    // Extents of -2 to 2 at scale 2 reach 4 either way. At 13.9 the near end is at 9.9, still
    // inside the range from 0 to 10; at 14 it is at 10, which is already outside.
    EXPECT_TRUE(TrackLayer::IsInRange(-2, 2, 2, 13.9f, 0, 10, Partial));
    EXPECT_FALSE(TrackLayer::IsInRange(-2, 2, 2, 14, 0, 10, Partial));
    // Here the far end has to fit as well: 5.9 + 4 = 9.9 does, 6 + 4 = 10 does not.
    EXPECT_TRUE(TrackLayer::IsInRange(-2, 2, 2, 5.9f, 0, 10, Complete));
    EXPECT_FALSE(TrackLayer::IsInRange(-2, 2, 2, 6, 0, 10, Complete));
}

TEST_F(LayerTest, NeedsAreThoseOfTheFullestWindowOfOneConfiguration)
{
    const auto layer = SpawnLayer({{},
                                   "Layer",
                                   {{5, "model: A, configs: 1"},
                                    {90, "model: A, configs: 1"},
                                    {50, "model: A, configs: 2"},
                                    {50, "model: B, quality: Fantastic"}},
                                   "configurations: [{}, {}]"});
    // The piece is 100 long, so the object at 90 and the next piece's object at 5 are 15 apart and
    // share a window of 30. The A at 50 belongs to the other configuration and is not added, and B
    // needs a higher quality than Good.
    EXPECT_THAT(layer->ConstructAssetRequirements(DecorationLevel::Good, 30, 20), ElementsAre(Pair("A", 2)));
    // At Fantastic the first configuration has three objects per piece, both of its A's and B, so
    // 300 metres of track need 3 * 3 = 9.
    EXPECT_THAT(layer->ConstructObjectRequirements(DecorationLevel::Fantastic, 300, 100),
                ElementsAre(Pair(&MarkerView::StaticType(), 9)));
    // A layer without length needs nothing, rather than dividing by zero or repeating for ever.
    layer->SetDynamicLength(0);
    EXPECT_TRUE(layer->ConstructAssetRequirements(DecorationLevel::Good, 30, 20).empty());
}

TEST_F(LayerTest, AnObjectGetsOneMirroredCopyForAllItsConfigurations)
{
    // The mask 31 has five bits set where there are three configurations. The two extra bits must
    // not pass for the mirrored configurations that are about to be appended.
    const auto layer = SpawnLayer({{},
                                   "Layer",
                                   {{5, "x: 3, configs: 31"}, {9, "configs: 2"}, {7, "spline: Lane 0, configs: 1"}},
                                   "configurations: [{name: A, maxSpeed: 9}, {mirrorable: false}, {name: C}]"});
    layer->MirrorConfigs(YieldTimer::NeverYield(), 1).Finish();
    ExpectErrors({"spline:Lane 0 is not a central alignment spline. TrackObjectData: Object2 in layer:Layer"});
    // A and C can be mirrored and become configurations 3 and 4, so the first object's mask is cut
    // to 0b111 and its single copy gets 0b11000. The second object is used by the unmirrorable
    // configuration alone and gets no copy. The third gets none either, because it lies on a side
    // lane, which is the error expected above.
    EXPECT_THAT(ConfigFlagsOf(*layer), ElementsAre(0b111, 0b10, 0b1, 0b11000));
    EXPECT_EQ(layer->GetAllTrackData(false)[3].As<Marker>()->x, -3);
    EXPECT_EQ(layer->GetConfiguration(3).name, "A(Mirrored)");
    EXPECT_EQ(layer->GetConfiguration(3).maxSpeed, 9);
}

TEST_F(LayerTest, EditingConfigurationsCarriesTheObjectsFlagsAlong)
{
    const auto layer = SpawnLayer({{}, "Layer", {{5, "configs: 11"}}, "configurations: [{}, {}, {}, {name: Last}]"});
    EXPECT_EQ(layer->AddConfiguration("First", 0), 0);
    // The mask 11 is 0b1011. A configuration inserted at 0 moves each bit up by one and leaves the
    // new bit clear, so the object does not appear in "First".
    EXPECT_THAT(ConfigFlagsOf(*layer), ElementsAre(0b10110));
    layer->RemoveConfiguration(2);
    // Removing configuration 2 drops bit 2 of 0b10110 and moves bit 4 down to 3, which gives
    // 0b1010. Bit 3 is "Last" again, as it was at the start. Bit 30 is far above the four
    // configurations that remain.
    EXPECT_THAT(ConfigFlagsOf(*layer), ElementsAre(0b1010 | 1 << 30));
    layer->visualisationConfigMask = 0b1000;
    EXPECT_EQ(layer->GetFirstActiveConfiguration()->name, "Last");
    // "Last" is the final configuration, so the cycle wraps round to the first.
    layer->CycleConfiguration();
    EXPECT_EQ(layer->GetFirstActiveConfiguration()->name, "First");
}

TEST_F(LayerTest, PreviewsUseLocalSplinesAndUnpooledAssets)
{
    Build();
    const auto layer = SpawnLayer(
        {{}, "Layer", {{5, "model: Rock.model.json"}}, "dynamicLength: 40, dynamicFillMode: RepeatNoScale", "Swerve"});
    // Local splines exist only after a refresh, so a lookup before it finds nothing.
    EXPECT_FALSE(layer->FindCachedLocalSpline("Lane 0"));
    layer->RefreshDataImmediately();
    // The lane ends at the layer's own length of 40, not at the end of the longer piece.
    EXPECT_EQ(layer->FindCachedLocalSpline("Lane 0")->GetLastControlPointPos(), Vec3(-3, 0, 40));
    EXPECT_EQ(layer->GetComponentInChildren<MarkerLayerView>()->refreshes, 1);
    EXPECT_TRUE(layer->IsMirrorable());
    EXPECT_FALSE(SpawnLayer({.name = "Forked", .reference = "Fork"})->IsMirrorable());

    const Ref<SceneObject> target = SceneObject::Create("Preview");
    layer->BuildPreview(*Add("Swerve")->TrackInstance(), yard, DecorationLevel::Good, target->GetTransform());
    const auto views = target->GetComponentsInChildren<MarkerView>();
    // The layer of 40 is repeated three times to fill the piece, at offsets of 0, 40 and 2 * 40 =
    // 80.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[2]->placement.layerDistanceOffset, 80);
    EXPECT_TRUE(views[2]->model);
}

TEST_F(LayerTest, ValidationNamesTheFirstMistake)
{
    // The layer's name alone decides which chicane rules apply, whatever its case or word order:
    // "right_chicane" is held to the right-hand rule although its flags ask for a left bend. The
    // first case has a configuration up to 19.5 and an ignored one, which does not count, so speed
    // 20 is left without.
    const struct {
        std::string name, fields, message;
    } cases[] = {
        {"Gap", "configurations: [{maxSpeed: 19.5}, {ignore: true}]",
         "speed ranges between:10 and 30 But there was no config for speed: 20 Or it is set to be ignored."},
        {"ChicaneLeft", "", "Expected Chicane left to have LayerCategory.RequiresBendLeft: ChicaneLeft"},
        {"right_chicane", "categoryFlags: RequiresBendLeft", "RequiresBendRight: right_chicane"},
        {"Chicane", "configurations: [{}]", "Expected chicane configurations to not be mirrorable: Chicane"},
    };
    for (const auto& mistake : cases)
        EXPECT_THAT(
            [&] {
                SpawnLayer({{}, mistake.name, {}, mistake.fields})->RunValidation();
            },
            FailsWith(mistake.message));

    // A limit of 29.5 is enough, so the upper end of 30 itself needs no configuration.
    const auto layer = SpawnLayer({{}, "Layer", {}, "configurations: [{maxSpeed: 29.5}]"});
    layer->RunValidation();
    // Authoring adds a check: the layer that has just passed now also needs a theme to be shown
    // in.
    TrackLayer::SetAuthoring(true);
    EXPECT_THAT([&] { layer->RunValidation(); }, FailsWith("visualisation Theme Context is not valid"));
    layer->visualisationThemeIdentifier = "Yard";
    layer->RunValidation();
}

TEST_F(LayerTest, ValidationListsTheAssetsThatAContextLacks)
{
    // The numbered Bush.1 stands in for Bush.model.json, which is why Drift is the one asset
    // reported as missing.
    AddThemed("Yard", "Bush.1.model", "children: {}");
    Declare({Kind::Laneitems, "Wintry", {{5, "model: Drift.model.json"}, {9, "model: Bush.model.json"}}});
    Build();
    EXPECT_THAT([&] { builder->GetThemedLayerMatrices()->RunValidation(); },
                FailsWith("TrackLayerMatrix: Laneitems Failed validation for track layers:\n"
                          "Wintry is missing 1 assets in themes:\nYard\n  Drift.model.json\n"));
    const Ref<TrackLayer> layer = Meta("Wintry")->LayerTemplate();
    // Must not throw: the same layer finds both of its assets in the snow context.
    layer->ValidateForThemes({&snow, 1});
    const Context unknown("Yard.Moon");
    EXPECT_THAT(
        [&] {
            layer->ValidateForThemes({&unknown, 1});
        },
        FailsWith("Theme is not loaded: Moon in context:Yard.Moon for TrackLayer:Wintry"));
}

TEST_F(LayerTest, AMatrixKeepsOnlyTheLayersThatFitSomething)
{
    // One layer for each ground for being left out: an excluded theme, a required theme that is
    // not the one loaded, no usable configuration, and a length that does not fit the piece. Just
    // the third is also reported as an error.
    const Layer dropped[] = {
        {Kind::Laneitems, "Excluded", {}, "excludeThemes: [Yard]"},
        {Kind::Laneitems, "Elsewhere", {}, "requiredThemes: [Snow]"},
        {Kind::Laneitems, "Ignored", {}, "configurations: [{ignore: true}]"},
        {Kind::Laneitems, "TooShort", {}, "dynamicLength: 109", "Swerve"},
    };
    for (const Layer& layer : dropped)
        Declare(layer);
    // 111 is close enough to the length of Swerve and 109 is not, so these two layers hold the
    // tolerance from both sides.
    Declare({Kind::Laneitems, "NearEnough", {{5}}, "dynamicLength: 111", "Swerve"});
    Build();
    ExpectErrors({"no config for speed: 10"});
    for (const Layer& layer : dropped)
        EXPECT_FALSE(Meta(layer.name)) << layer.name;

    const TrackLayerMetaPtr meta = Meta("NearEnough");
    EXPECT_FALSE(meta->LayerTemplate()->GetComponentInChildren<MarkerLayerView>(Inactive::Include));
    // The reason starts out empty, so an empty result means that the lookup set none.
    const auto reasonFor = [&](std::string_view piece) {
        SkippedReason reason{};
        meta->TryGetTrackLayerCache(Path(piece), reason);
        return reason;
    };
    EXPECT_EQ(reasonFor("Swerve"), SkippedReason{});
    // The three failures differ: Fork is known but does not suit this layer, Unused is in no track
    // set, and Other is not known at all.
    EXPECT_EQ(reasonFor("Fork"), SkippedReason::NoCompatibleTracks);
    EXPECT_EQ(reasonFor("Unused"), SkippedReason::ValidTracksArentInTrackSet);
    EXPECT_EQ(reasonFor("Other"), SkippedReason::Unknown);
}

TEST_F(LayerTest, APoolWithoutNodesCountsAsNoPool)
{
    // The set now names a piece that cannot be loaded. The lookup must give the same reason as for
    // a piece outside the sets, and the other pieces must keep their caches.
    builder->data->trackSet->entries.back() = {"Unused.json", 2};
    Declare({Kind::Laneitems, "Items"});
    Build();
    ExpectErrors({"Failed to load track template: Unused.json"});
    SkippedReason reason{};
    EXPECT_FALSE(Meta("Items")->TryGetTrackLayerCache("Unused.json", reason));
    // Reasons are flags that may be combined, so the test asks for this one among them.
    EXPECT_TRUE(HasAny(reason, SkippedReason::ValidTracksArentInTrackSet));
    EXPECT_TRUE(Meta("Items")->HasCacheForTrack("Straight.json"));
}

TEST_F(LayerTest, ContextsShareAMatrixUntilTheLastIsUnloaded)
{
    Declare({.kind = Kind::Laneitems, .name = "Icy", .theme = "Snow"});
    Build();
    // Takes the piece's one node out of its pool before the second theme is loaded, so that the
    // pool has to be measured while it is empty.
    Add("Start");
    const ThemedLayerMatrices& matrices = *builder->GetThemedLayerMatrices();
    // These handles do not keep their matrices alive. They turn false once the matrix is gone,
    // which the checks below rely on.
    const auto own = matrices.GetMatrixWithContext(yard, Kind::Laneitems);
    const auto shared = matrices.GetMatrixWithContext(yard, Kind::Boost);

    Run(builder->LoadLayerMatricesForThemes({snow}, YieldTimer::AlwaysYield()));
    // Snow adds a layer of its own to the lane items alone, so it gets a separate matrix there and
    // shares the yard's for boosts.
    EXPECT_EQ(matrices.GetMatrixWithContext(snow, Kind::Boost), shared);
    EXPECT_TRUE(
        matrices.GetMatrixWithContext(snow, Kind::Laneitems)->TryGetMeta("Icy.json")->HasCacheForTrack("Start.json"))
        << "A pool is measured although its one node is live";

    // The yard is named twice but must give up its share once. Counted twice, it would destroy the
    // boost matrix that snow still uses.
    Run(builder->UnloadLayerMatricesForThemes({yard, yard}, YieldTimer::NeverYield()));
    EXPECT_FALSE(own);
    EXPECT_TRUE(shared);
    Run(builder->UnloadLayerMatricesForThemes({snow}, YieldTimer::NeverYield()));
    EXPECT_FALSE(shared);
    EXPECT_FALSE(matrices.AreMatricesLoadedForContext(snow));
}

TEST_F(LayerTest, MistakesInAMatrixAreReported)
{
    // One track set, so a row is well formed with exactly one enabled flag. The snow row below has
    // two.
    const auto matrix = [](std::string rows) {
        return "components: {TrackLayerMatrixData: {trackSets: [{tracks: [Start.json]}], layers: [" + rows + "]}}";
    };
    AddThemed("Yard", "Boost", matrix("{trackLayerPath: Lost.json, enabled: [true]}"));
    AddThemed("Snow", "Boost", matrix("{trackLayerPath: Lost.json, enabled: [true, false]}"));
    builder->data->decorationMatrixPath = "Nowhere.json";
    Build();
    ExpectErrors({"TrackBuilder could not load TrackLayerMatrixData at path: Nowhere.json with ThemeContext: Yard",
                  "ResMan Unable to load TrackLayer: Lost.json from any of these themes: Yard in "
                  "TrackLayerMatrixData:Boost"});
    // A matrix or layer that cannot be loaded is logged and passed over, but a row of the wrong
    // length stops the load with an exception.
    EXPECT_THAT([&] { Run(builder->LoadLayerMatricesForThemes({snow}, YieldTimer::NeverYield())); },
                FailsWith("Track Set number(1) does not match Layer entry information (2)!"));
    TakeErrors();
}

TEST_F(LayerTest, EditingAMatrixKeepsItsRowsInStep)
{
    const auto data = SpawnWith<TrackLayerMatrixData>(
        "{trackSets: [{tracks: [A]}, {tracks: [B, C]}], layers: [{trackLayerPath: L, enabled: [false, true]}]}");
    // Sets and flags must move together. After the insertion the sets are D, A, BC with the flags
    // on, off, on. The swap gives BC, A, D, and the removal leaves BC, D, both on, so L gets B, C
    // and D.
    data->InsertTrackSet(0, {"New", {"D"}});
    data->FindLayerEntry("L")->enabled[0] = true;
    data->SwapTrackSet(0, 2);
    data->RemoveTrackSet(1);
    // A new layer starts with its flags off, hence M's empty list of tracks.
    data->AddLayer("M");
    data->RunValidation();
    EXPECT_THAT(data->GetTracksForAllLayers(),
                ElementsAre(Pair("L", ElementsAre("B", "C", "D")), Pair("M", ElementsAre())));
}

TEST_F(LayerTest, ConfigurationsAreDealtInTurnAmongThoseThatSuitTheSpeed)
{
    TrackLayerMeta meta;
    QWSystemRandom random;
    meta.Initialise("Layer", SpawnLayer({{}, "Layer", {}, "configurations: [{}, {ignore: true}, {maxSpeed: 15}, {}]"}),
                    DecorationLevel::Good, random);
    // Three draws deal each usable configuration once, in shuffled order. Configuration 1 is
    // ignored and never comes up.
    EXPECT_THAT((std::array{meta.DequeueConfigIdx(), meta.DequeueConfigIdx(), meta.DequeueConfigIdx()}),
                UnorderedElementsAre(0, 2, 3));
    // At speed 20 the configuration limited to 15 drops out, which leaves 0 and 3.
    const std::array fast{meta.DequeueConfigIdx(20), meta.DequeueConfigIdx(20)};
    EXPECT_THAT(fast, UnorderedElementsAre(0, 3));
    EXPECT_EQ(meta.DequeueConfigIdx(200), TrackLayerMeta::kNoConfig);
    // The request at 200, which nothing suits, must not use up a turn: the deal goes on with the
    // first of the two again.
    EXPECT_EQ(meta.DequeueConfigIdx(20), fast[0]);
    ExpectErrors({"a configuration for all speeds"});
}

}  // namespace
}  // namespace grumm
