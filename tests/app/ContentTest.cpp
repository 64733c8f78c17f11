/*
 * Loads the game's packed content in a booted game and asks two things of it: whether each asset
 * loads and validates without an error, and whether each component class is placed by content or
 * listed as an exception. Both tests mark the bundles as local, boot, load the themes and only
 * then walk the data folder, in that order. The tables between the tests hold the exceptions, and
 * the second test objects to a class that is in neither place as well as to one that is in both.
 */
#include "bundles/resman/ResMan.h"
#include "endless/themes/GameThemePackage.h"
#include "endless/themes/ThemeManager.h"
#include "engine/assets/AssetBundle.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/framework/UILocalisation.h"

#include <map>
#include <set>

namespace grumm {
namespace {

// Loading finds unknown classes, fields, methods and assets, and logs them with their file. The rest is looked at here.
class ContentTest : public GameTest {
protected:
    // Runs frames between the steps of the job, since loading may need the game to go on
    // meanwhile. There is no limit on time here, so the job has to come to an end by itself.
    void RunToEnd(Routine job)
    {
        while (job.Step())
            RunFrames();
    }

    // A bundled theme's templates have their meshes only when they come through the resource manager.
    void LoadEveryTheme()
    {
        ThemeManager& themes = *ThemeManager::Instance();
        const ThemeManager::Names names = Game().GetActiveThemePackage().GetAllThemes();
        // The bundles have to be there before the assets in them can be loaded, so the first job
        // runs to its end before the second starts.
        RunToEnd(themes.LoadThemeBundles(names, 1));
        RunToEnd(themes.LoadThemeBundleAssets(names, 1, ThemeManager::kNoLimit));
    }

    // Gives the asset of one file in the data folder, or null when the file is not an asset. An
    // asset that also belongs to a loaded theme is fetched through the resource manager, so a
    // theme that is not loaded yet would be checked without its meshes.
    static Ref<Object> Load(const std::string& file)
    {
        const ResMan& themed = *ResMan::Instance();
        // The part before the first slash is taken for the theme: A/b/c.x gives theme A and path
        // b/c.x. Without a slash, find returns npos and npos + 1 wraps round to 0, so theme and
        // path are both the whole name.
        const size_t slash = file.find('/');
        const std::string theme = file.substr(0, slash), path = file.substr(slash + 1);
        const Ref<Object> asset = Resources::Load<Object>(WithoutExtension(file));
        const bool isThemed = asset && themed.IsThemeLoaded(theme) && themed.HasFile(theme, path);
        return isThemed ? themed.LoadObjectWithTheme<Object>(theme, path) : asset;
    }

    // A scene object is checked through the components below it, any other asset through its own
    // validation if it has one. An asset that is neither still has its errors looked at.
    void Check(const Ref<Object>& asset, const std::string& file)
    {
        SCOPED_TRACE(file);
        if (const Ref<SceneObject> top = asset.As<SceneObject>())
            CheckTemplate(*top);
        else if (const Ref<IValidatable> record = asset.As<IValidatable>())
            Validate(*record);
        // Takes the errors logged while the asset was loaded as well as those of the checks.
        // Taking them also empties the log, so that they do not count against the next file.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }

    static void CheckTemplate(const SceneObject& top)
    {
        // Inactive children are included here and below, since parts that start hidden would
        // otherwise go unchecked until the game shows them.
        for (const Ref<IValidatable>& record : top.GetComponentsInChildren<IValidatable>(Inactive::Include))
            Validate(*record);
        for (const Ref<Sprite>& sprite : top.GetComponentsInChildren<Sprite>(Inactive::Include))
            EXPECT_FALSE(sprite->IsMissing()) << sprite->SpriteName() << " at " << sprite->DebugName();
        // A text with an empty id passes, as there is nothing to look up. Any other id must be
        // known to the localisation, which therefore has to be running: the game must have booted.
        for (const Ref<UILocalisation>& text : top.GetComponentsInChildren<UILocalisation>(Inactive::Include))
            EXPECT_TRUE(text->m_Id.empty() || LocalisationManager::Instance()->HasLocalisation(text->m_Id))
                << text->m_Id << " at " << text->DebugName();
    }

    // Validation reports a bad record by throwing. EXPECT_NO_THROW turns that into a failure and
    // lets the remaining records be checked.
    static void Validate(IValidatable& record) { EXPECT_NO_THROW(record.RunValidation()); }

    // What the game downloads is read from the data folder here, as if it had been.
    void TreatEveryBundleAsShipped()
    {
        const std::string file = "AssetBundles/AssetBundleDatabase.json";
        Json database = Json::Parse(host.files.Read(host.files.DataFolder() + "/" + file).value()).value();
        // The flag is changed in the parsed copy, which is then added under the same path; the
        // database in the data folder is only read. Both tests do this before they boot, so that
        // the game starts with the changed database.
        for (Json& bundle : database["assetBundles"].AsArray())
            bundle["IsLocal"] = true;
        AddFile(file, database.Dump());
    }
};

TEST_F(ContentTest, EveryPackedAssetLoadsAndIsValid)
{
    TreatEveryBundleAsShipped();
    Boot();
    // Must come before the walk, because Load asks the resource manager only about themes that are
    // loaded by then.
    LoadEveryTheme();

    const std::unique_ptr<AssetSource> data = OpenFolder(host.files.DataFolder());
    for (const std::string& file : data->List()) {
        // A file in the bundle folder that does not open as a bundle gives null here and goes
        // through Load like the files outside that folder.
        const auto bundle = file.starts_with("AssetBundles/") ? AssetBundle::Open(*data->Read(file)) : nullptr;
        // A bundle yields all the assets in it, any other file a list of one, so both kinds take
        // the same path. Failures from a bundle are reported under the bundle's file name.
        for (const Ref<Object>& asset : bundle ? bundle->LoadAll({}) : AssetBundle::Assets{Load(file)})
            Check(asset, file);
    }
}

// Reasons that several classes share.
constexpr std::string_view kEndlessState = "the endless controller, as it builds its track and each time it resets";
constexpr std::string_view kBuilderPart = "the track builder and its pools, which the endless and boss controllers add";
constexpr std::string_view kTrackView =
    "the track builder's object pools, of the view that each kind of track object names (TrackObjectKinds)";
constexpr std::string_view kDevelopersCheck =
    "a developer's check, dropped into a scene while investigating, never placed in the game";
constexpr std::string_view kLayerCompanion =
    "the companion of a kind of track object (TrackObjectKinds) on a layer, while authoring in the editor; the layer "
    "matrices strip any that a layer holds";

// The components that no content places, and where each comes from instead. A class that is in neither the content
// nor these lists is one that nothing uses.
const std::map<std::string_view, std::string_view> kMadeByCode = {
    {"EndlessTrackController", "the game controller, when it loads the track behind the loading screen"},
    {"EndlessOverview", "the endless controller, beside itself as it is made"},
    {"BossExitState", kEndlessState},
    {"EndlessState", kEndlessState},
    {"ThemeLoadState", kEndlessState},
    {"ThemeSelectState", kEndlessState},
    {"TrackBuilder", "the endless and boss controllers, as they build their tracks"},
    {"TrackNode", kBuilderPart},
    {"TrackNodeLayerMgr", kBuilderPart},
    {"TrackNodePool", kBuilderPart},
    {"ThemedLayerMatrices", kBuilderPart},
    {"TrackLayerMatrix", kBuilderPart},
    {"ObjectPoolGroup", kBuilderPart},
    {"PooledAssetProvider", "the track builder and the boss, for the assets of their themes"},
    {"TrackAssetPoolGroup", kBuilderPart},
    {"BreakableObjectTrackView", kTrackView},
    {"LaneWalkerTrackView", kTrackView},
    {"SidePopperTrackView", kTrackView},
    {"TrainTrackView", kTrackView},
    {"JumpPathTrackView", kTrackView},
    {"PickupPathTrackView", kTrackView},
    {"PlaceholderPickupTrackView", kTrackView},
    {"TriggerObjectTrackView", kTrackView},
    {"RespawnTriggerTrackView", kTrackView},
    {"TessNetterManager", "the back end's client, on an object of its own when first asked for"},
    {"TessNetWWWSpool", "the back end's client, beside itself as it starts"},
    {"TessNetAdManager", "the adverts service, on an object of its own on its first frame"},
    {"QWMediationProvider", "the advert manager, on an object below it when a sector names the provider"},
    {"DatabasePlayerView", "the theme manager, on an object below it for each theme that comes in a bundle"},
    {"SpringMover", "a scroll view or a list, on the scroll view's object as it springs to rest"},
    {"MissingBehaviour", "the loader, in the slot of a component whose class a loaded file names but the game lacks"},
};

// Components that serve investigation and authoring, which content is not expected to hold. Each
// key must be exactly the name that Type::Name gives, since the lookup goes by it. An entry has to
// go once content places its class or a class derived from it, because the test then reports it as
// stale.
const std::map<std::string_view, std::string_view> kDeveloperTools = {
    {"SocialAPITest", kDevelopersCheck},
    {"InstantiateTester", kDevelopersCheck},
    {"PhysicsDebugger", kDevelopersCheck},
    {"CapsuleCastQuery", "the physics debugger's record of one capsule cast, which only that developer's check makes"},
    {"FxMathTest", kDevelopersCheck},
    {"BakedSplineTests", kDevelopersCheck},
    {"TrackBuilderRangeTester", kDevelopersCheck},
    {"TextureCompositorTester", kDevelopersCheck},
    {"BreakableObjectLayerView", kLayerCompanion},
    {"SidePopperLayerView", kLayerCompanion},
    {"LaneWalkerLayerView", kLayerCompanion},
    {"TrainLayerView", kLayerCompanion},
    {"TriggerObjectLayerView", kLayerCompanion},
    {"RespawnTriggerLayerView", kLayerCompanion},
    {"PlaceholderPickupLayerView", kLayerCompanion},
    {"PickupPathLayerView", kLayerCompanion},
    {"JumpPathLayerView", kLayerCompanion},
    {"MeshDestroyer",
     "the owner of a mesh that an authoring aid bends or copies onto an object of its own, in the editor"},
    {"LayerDevelopmentHelper", "a developer's view of a layer or a composite, while authoring"},
    {"TrackLayerMetricVisualiser", "a developer's view of a layer or a composite, while authoring"},
    {"GrummTextureCompositeVisualiser", "a developer's view of a layer or a composite, while authoring"},
    {"EndlessTransitionCriteria", "a fixed transition in a developer's start data for a run, which no state reads"},
    {"GarbageCollector", "an optional collection every so many frames, tuned from the developer console"},
    {"AlignSpline", "an authoring aid that fits splines and meshes to their neighbours, in the editor"},
    {"AlignBonesToSpline", "an authoring aid that fits splines and meshes to their neighbours, in the editor"},
    {"DeformToSpline", "an authoring aid that fits splines and meshes to their neighbours, in the editor"},
    {"DeformToSplineReference", "an authoring aid that fits splines and meshes to their neighbours, in the editor"},
    {"ProxyTemplate", "a marker that the authoring preview draws as the template it stands for"},
    {"DatabaseTempoaryHandle",
     "an authoring handle that keeps a theme's separator database in view; nothing in the game reads it"},
};

// Described, and by their own description used by nothing in the game.
const std::map<std::string_view, std::string_view> kUsedByNothing = {
    {"AnalyticsManager", "the back end's own analytics channel, on an object of its own when it is started: nothing "
                         "starts it, for the game's figures go through its metrics"},
    {"ADMReceiver", "the receiver of a push-message bridge, on an object of its own when the bridge is started: "
                    "nothing starts it, for it stands ready as a service"},
    {"ObstacleBase", "a base whose one notice does nothing, and from which no obstacle derives"},
    {"OneShotEffect",
     "an effect that ends its own object, which the checks of pooled objects and effects refuse: the game "
     "pools every effect"},
    {"StaticDataManager",
     "a second keeper of a static-data document, which works only where a scene holds it; the game's "
     "static data comes through the configuration and its static-data requests"},
    {"StoreProductItem",
     "a product widget that only the screen placing it would set up, and no screen of the shop does"},
    {"GrindComboPage", "an empty page, with a list of objects and no behaviour, that no screen holds"},
    {"MineralRevealTile", "a layout record without operations; the mineral reveal pop-up lays out its own labels"},
    {"DragAndDropCraftingDisplay",
     "a generic display that takes drops onto its ingredient tiles; the bench is a display "
     "of its own and takes the inventory's drops itself"},
    {"GiftsSocialPage", "a gift page: no operation gives the gift pages content, and the game has no gift sending or "
                        "collecting screen"},
    {"GiftBoxGive", "a gift page: no operation gives the gift pages content, and the game has no gift sending or "
                    "collecting screen"},
    {"GiftBoxPage", "a gift page: no operation gives the gift pages content, and the game has no gift sending or "
                    "collecting screen"},
    {"GiftBoxRewardPage", "a gift page: no operation gives the gift pages content, and the game has no gift sending or "
                          "collecting screen"},
    {"PurchaseTutorialIdentifier", "a marker with a name that no step and no screen of the tour reads"},
    {"MissionTrigger", "a trigger volume that reports an objective: every objective is reported by the play that earns "
                       "it, so a placed one would count its objective twice, or a start boost that was never used"},
    {"QWAchievementTrigger", "a trigger volume that reports an achievement: every achievement is reported where it is "
                             "earned, and the one that nothing earns stays unearned"},
    {"DailyChallengeTile",
     "a day tile of a calendar strip, kept with the challenge reward screens, which no screen shows"},
    {"ItemScreenDefault",
     "a ready-made item screen for one authored item; each item screen of the game chooses the item "
     "it shows"},
    {"GrindScoreCarrier", "a thrown score label, for a grind score that the game does not keep: where carriers are "
                          "created is not settled"},
    {"GiftFriendRow", "a row of the gift pages, which no screen fills"},
    {"GiftListTile", "a row of the gift pages, which no screen fills"},
    {"GrummTextureCompositeData", "the layers of a character texture to composite: no code of the game queues a "
                                  "compositing job, so a placed one would never be composited"},
    {"Spline", "a standalone spline: nothing in the game reads its points or positions; the track's splines are its "
               "references' own"},
};

// Meant to be placed, on the screens and objects that their users name, and not placed yet: each is work to do, and
// the list only shrinks.
const std::set<std::string_view> kNotYetPlaced = {
    "LetterPickupBounce",
    "FollowObject",
    "LaneChaser",
    "LaneChaserManager",
    "CameraCharacterOffset",
    "BigHeadMode",
    "UnscaledTimeParticles",
    "SceneTransposer",
    "TrackSplineWalker",
    "DoubleClick",
    "UISwipeMenuPanel",
    "UISwipeMenu",
    "UISwipeMenuDragScrollView",
    "NodeTween",
    "ResetAnimations",
    "WheelMenu",
    "TextureUsage",
    "CopyTransform",
    "KeepOnLoad",
    "PlatformRequirement",
    "MeshBoundsExtender",
};

// Collects the component types found in content, adds the listed ones, and compares the result
// with every registered type. A new component therefore fails this test until it is placed or
// entered in one of the four lists.
TEST_F(ContentTest, EveryComponentIsPlacedOrMadeByCode)
{
    TreatEveryBundleAsShipped();
    Boot();
    LoadEveryTheme();

    std::set<const Type*> placed;
    // Notes each component's own type and all its bases, so an abstract base counts as placed as
    // soon as one class derived from it is.
    const auto note = [&](const SceneObject& top) {
        for (const Ref<Component>& component : top.GetComponentsInChildren<Component>(Inactive::Include))
            for (const Type* type = &component->GetType(); type; type = type->Base())
                placed.insert(type);
    };
    const std::unique_ptr<AssetSource> data = OpenFolder(host.files.DataFolder());
    // The same walk as in the test above, but only scene objects matter here, since other assets
    // hold no components.
    for (const std::string& file : data->List()) {
        const auto bundle = file.starts_with("AssetBundles/") ? AssetBundle::Open(*data->Read(file)) : nullptr;
        for (const Ref<Object>& asset : bundle ? bundle->LoadAll({}) : AssetBundle::Assets{Load(file)})
            if (const Ref<SceneObject> top = asset.As<SceneObject>())
                note(*top);
    }
    // Errors from loading are dropped here, as the test above is the one that judges them.
    TakeErrors();

    // A base is reached through whatever derives from it.
    const auto isListed = [](std::string_view name) {
        return kMadeByCode.contains(name) || kDeveloperTools.contains(name) || kUsedByNothing.contains(name) ||
               kNotYetPlaced.contains(name);
    };
    // Kept apart from placed, because the two checks ask different things: reached also holds the
    // listed classes and decides what is unused, while placed holds content alone and decides what
    // is stale.
    std::set<const Type*> reached = placed;
    for (const Type* type : Type::All()) {
        // For a class that is not listed the loop starts at nullptr and does nothing. For a listed
        // one it walks up to the root, so a base from which only listed classes derive needs no
        // entry of its own.
        for (const Type* base = isListed(type->Name()) ? type : nullptr; base; base = base->Base())
            reached.insert(base);
    }
    std::vector<std::string> unused, stale;
    for (const Type* type : Type::All()) {
        // Type::All also holds types that are not components, and those cannot be placed on an
        // object.
        if (!type->IsA(Component::StaticType()))
            continue;
        const bool exempt = isListed(type->Name());
        if (!reached.contains(type))
            unused.emplace_back(type->Name());
        // Looks at placed and not at reached, which holds every listed class by now and would make
        // each of them look stale. If content places a class derived from a listed base, the base
        // is in placed too and is reported.
        if (placed.contains(type) && exempt)
            stale.emplace_back(type->Name());
    }
    // Both lists are gathered in full before they are checked, so one run names every class that
    // needs attention.
    EXPECT_TRUE(unused.empty()) << "placed by no content: " << Join(unused, " ");
    EXPECT_TRUE(stale.empty()) << "placed by content, so no longer to be listed: " << Join(stale, " ");
}

}  // namespace
}  // namespace grumm
