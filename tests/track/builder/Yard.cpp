/*
 * Builds a small world of track pieces and layers from text, so that the tests need no layer files
 * of their own. Declare turns a layer into a document and adds a row for it to the matrix of its
 * theme and kind; LoadThemes writes the matrices and hands each theme its file list; Build then
 * has the builder load them and fill its pools. The marker views place themselves on a piece and
 * take or return their model as the range moves over them.
 */
#include "track/builder/Yard.h"

#include "bundles/pools/IThemedAssetProvider.h"
#include "bundles/resman/ThemeData.h"

namespace grumm {

// These names are the keys that a test can write in the fields of an Object.
DESCRIBE(Marker)
{
    FIELD(configs);
    FIELD(quality);
    FIELD(group);
    FIELD(isChild);
    FIELD(spline);
    FIELD(reach);
    FIELD(x);
    FIELD(sky);
    FIELD(visibleDuringBoost);
    FIELD(destroyOnBoostEnd);
    FIELD(indestructable);
    FIELD(respawn);
    FIELD(model);
}
DESCRIBE(MarkerView) {}
DESCRIBE(MarkerLayerView) {}

// The initialiser is here for its effect: it registers the three types as one kind while statics
// are set up. Train is the optimiser type under which markers are counted.
const bool kMarker = RegisterTrackObjectKind<Marker, MarkerLayerView, MarkerView>(TrackOptimiser::eObjectType::Train);

void MarkerView::OnAppliedToTrack(const Placement& where)
{
    placement = where;
    // A marker at 10 in a repetition that starts at 60 with a scale of 1.2 lands at 60 + 1.2 * 10
    // = 72. The distance is taken straight along the piece's own z, even if the piece bends.
    const float distance = where.layerDistanceOffset + where.layerScale * where.data->LayerSplineDist();
    GetTransform().SetPosition(where.parentTrack->GetTransform().TransformPoint({0, 0, distance}));
}

void MarkerView::OnRemovalFromTrack()
{
    // The member is emptied before the token is returned, so it cannot be returned twice. Once
    // placement is reset as well, the methods that read its data must wait for the next
    // OnAppliedToTrack.
    if (model)
        std::exchange(model, nullptr)->Return();
    placement = {};
}

void MarkerView::UpdateAssetsInRange(float distance, float ahead, float behind)
{
    const std::string& path = placement.data.As<Marker>()->model;
    const bool isWanted = !path.empty() && HasAssetsInRange(distance, ahead, behind, TrackLayer::RangeType::Partial);
    // Repeated calls with the same answer change nothing: an asset is taken when none is held and
    // returned when one is.
    if (isWanted && !model)
        model = placement.serviceProvider->themedAssetProvider->TakeAsset(path, placement.themeContext);
    else if (!isWanted && model)
        std::exchange(model, nullptr)->Return();
}

bool MarkerView::HasAssetsInRange(float distance, float ahead, float behind, TrackLayer::RangeType type) const
{
    return TrackLayer::IsInRange(*placement.data, placement.layerScale, distance, ahead, behind, type);
}

YardTest::YardTest()
{
    ITrackGame::Supply(Ref<YardTest>(this));
    ResMan::SetInstance(std::make_unique<ResMan>());
    m_Files["Yard"] = {"Straight.json", "Start.json", "Fork.json", "Swerve.json"};
    AddThemed("Yard", "Rock.model", "children: {Mesh: {}}");
    AddThemed("Snow", "Drift.model", "children: {Mesh: {}}");
    // An empty row text is enough to give Yard a matrix of every kind, even if a test declares no
    // layer. Snow gets matrices just for the kinds declared in it.
    for (const Kind kind : EnumValues<Kind>())
        m_Rows[{"Yard", kind}] = "";

    builder = Spawn(R"(
components:
  TrackBuilder: {data: ., objectRangeAhead: 180, objectRangeBehind: 30, assetRangeAhead: 120, assetRangeBehind: 10}
  TrackBuilderData:
    {trackSet: ., laneitemMatrixPath: Laneitems.json, boostLayerMatrixPath: Boost.json,
     baseMeshMatrixPath: BaseMeshes.json, decorationMatrixPath: Decorations.json}
  TrackSet:
    entries: [{trackTemplatePath: Straight.json, instances: 8}, {trackTemplatePath: Start.json, instances: 1},
              {trackTemplatePath: Fork.json, instances: 6}, {trackTemplatePath: Swerve.json, instances: 6},
              {trackTemplatePath: Unused.json, instances: 0}]
)",
                    "Builder")
                  ->GetComponent<TrackBuilder>();
    builder->Initialise(std::make_shared<TrackServiceProvider>(), DecorationLevel::Good);
}

std::string YardTest::LayerDocument(const Layer& layer)
{
    Json document = ParseYaml(fmt::format("components: {{GameTrackLayer: {{refTrack: $Yard/{}Ref, dynamicLength: 100, "
                                          "configurations: [{{name: Plain, mirrorable: false}}]}}}}",
                                          layer.reference));
    const Json fields = ParseYaml("{" + layer.fields + "}");
    // A given key replaces the whole default value. A test that passes configurations therefore
    // loses the name Plain and mirrorable: false.
    for (const auto& [key, value] : fields.AsObject())
        document["components"]["GameTrackLayer"].Set(key, value);

    Json& objects = document["children"]["Track Objects"].Set("children", Json::Object());
    for (const Object& object : layer.objects) {
        // Size is read before the insertion, so the names run Object0, Object1 and so on without a
        // clash.
        objects.Set(
            fmt::format("Object{}", objects.Size()),
            ParseYaml(fmt::format("{{position: [0, 0, {}], components: {{Marker: {{{}}}, MarkerLayerView: {{}}}}}}",
                                  object.z, object.fields)));
    }
    return document.Dump(1);
}

Ref<TrackLayer> YardTest::SpawnLayer(const Layer& layer)
{
    return Spawn(LayerDocument(layer), layer.name)->GetComponent<TrackLayer>();
}

void YardTest::AddThemed(const std::string& theme, const std::string& name, std::string_view yaml)
{
    AddDocument(theme + "/" + name, yaml);
    m_Files[theme].push_back(Path(name));
}

void YardTest::Declare(const Layer& layer)
{
    AddThemed(layer.theme, layer.name, LayerDocument(layer));
    // The trailing comma waits for the next row, and YAML accepts it before the closing bracket.
    // The single true matches the one track set that LoadThemes writes.
    m_Rows[{layer.theme, layer.kind}] += fmt::format("{{trackLayerPath: {}, enabled: [true]}}, ", Path(layer.name));
}

void YardTest::LoadThemes()
{
    for (const auto& [matrix, rows] : m_Rows) {
        const auto& [theme, kind] = matrix;
        // A matrix that the theme already lists is left as it is, so a layer declared after the
        // first call does not reach it.
        if (std::ranges::count(m_Files[theme], Path(EnumName(kind))) > 0)
            continue;
        AddThemed(theme, EnumName(kind),
                  "components: {TrackLayerMatrixData: {layers: [" + rows +
                      "], trackSets: [{tracks: [Straight.json, Start.json, Fork.json, Swerve.json, Unused.json]}]}}");
    }
    for (const auto& [theme, files] : m_Files)
        ResMan::Instance()->LoadThemeFromData(theme, {"", files});
}

void YardTest::Build(const Context& context, float budget)
{
    LoadThemes();
    Run(builder->BuildAll(yard, {context}, YieldTimer::Create(budget)));
    Run(builder->UpdatePoolsForThemes({context}, false, {false, 2, 2}, YieldTimer::Create(budget)));
}

void YardTest::Run(Routine job)
{
    for (int frames = 0; job.Step(); ++frames) {
        // A failed ASSERT leaves just this function, so the test itself goes on after a job that
        // does not end.
        ASSERT_LT(frames, 10000) << "The job does not end";
        RunFrames();
    }
}

TrackQueueItem YardTest::Item(std::string_view piece, std::string_view laneItem) const
{
    TrackQueueItem item;
    item.trackTemplatePath = Path(piece);
    item.laneitem = Path(laneItem);
    // This asks for a loaded theme, so Build has to come before Item, Add and Meta.
    item.themeContext = builder->GetLoadedAssetTheme(0);
    item.speed = 20;
    return item;
}

Ref<TrackNode> YardTest::Add(std::string_view piece, std::string_view laneItem, int tip)
{
    return builder->AddTrack(Item(piece, laneItem), tip);
}

TrackLayerMetaPtr YardTest::Meta(std::string_view name, Kind kind) const
{
    return builder->GetThemedLayerMatrices()
        ->GetMatrixWithContext(builder->GetLoadedAssetTheme(0), kind)
        ->TryGetMeta(Path(name));
}

}  // namespace grumm
