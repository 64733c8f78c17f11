/*
 * Follows a theme whose models ship with the game while their shapes, clips and sounds travel in a
 * bundle. The fixture packs the theme, StartServedBy offers its bundle on a local server, and
 * LoadBundle brings that into memory before it creates the view. LoadTheme then connects a ResMan
 * to the view and runs the routine that loads the assets, from which the models are put together
 * again. The tests cover the full round as well as loads that are abandoned, cut off or refused.
 */
#include "bundles/PackedGame.h"
#include "bundles/manager/ThemeAssetBundleData.h"
#include "bundles/resman/ResMan.h"
#include "bundles/separator/DatabasePlayerView.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/StandInServer.h"

namespace grumm {
namespace {

using testing::HasSubstr;
using State = AssetBundleManager::LoadedState;
using AssetState = DatabasePlayerView::eBundleAssetState;

struct BundledThemeTest : PackedGame {
    BundledThemeTest()
    {
        Write("Caves/Theme.index.yaml", "{bundle: caves, local: false}");
        Write("Caves/Shapes/Rock.shape.yaml", "parts: [{sphere: 1}]");
        Write("Caves/Shapes/Sign.shape.yaml", "parts: [{box: [1, 1, 1]}]");
        Write("Caves/Clips/Sway.yaml", "{type: AnimationClip, m_Length: 2}");
        Write("Caves/Clips/Hop.yaml", "{type: AnimationClip, m_Length: 3}");
        Write("Caves/Drip.sound.yaml", "layers: [{wave: sine, pitch: E6, length: .1}]");
        Write("Caves/Rock.model.yaml", R"(
            from: ./Shapes/Rock
            components: {AnimationPlayer: {m_Clip: Caves/Clips/Sway, m_Clips: {Hop: Caves/Clips/Hop}}})");
        // Nests the same model twice, so that putting it together has to reach the children too.
        Write("Caves/Pile.model.yaml",
              "children: {Stone: {from: Caves/Rock.model}, Stone#2: {from: Caves/Rock.model}}");
        // Menu lies outside the theme but uses its Sign, so that shape must also remain in the
        // game.
        Write("Menu.yaml", "from: Caves/Shapes/Sign");
        Pack();
    }

    // The theme's bundle comes from a server of the test's own, which outlives what it serves.
    void StartServedBy(StandInServer& server)
    {
        for (const std::string file : {"caves", "QuillManifest.manifest"})
            server.AddFile("bundles/" + file, Packed("AssetBundles/" + file));
        host.SetServer(server.Url());
        Start();
    }

    std::string Bundle() const
    {
        return manager->GetComponent<ThemeAssetBundleData>()->FindEntryForTheme("Caves")->assetBundleName;
    }

    // Returns nothing because ASSERT_TRUE works only in void functions; a failure leaves this
    // helper, not the test that called it.
    void LoadBundle()
    {
        const auto download = manager->LoadAssetBundle(Bundle());
        ASSERT_TRUE(RunUntil([&] { return download->IsDone(); }));
        view = DatabasePlayerView::CreateAndInitialise("Caves", true);
    }

    void LoadTheme()
    {
        const std::string bundle = Bundle();
        LoadBundle();
        // emplace drops the ResMan of an earlier call, so the new adapter refers to the view that
        // LoadBundle has just created.
        resources.emplace().LoadThemeIndex("Caves", std::make_shared<ResManBundleAdapter>("Caves", view));
        view->StartRoutine(view->LoadAssetsFromBundle(bundle, 0, 1, [this](float done) { progress.insert(done); }));
        ASSERT_TRUE(RunUntil([&] { return view->BundleAssetState() == AssetState::Loaded; }));
    }

    static int VertexCount(const Ref<ScenePart>& part)
    {
        return part->GetComponent<MeshRenderer>()->SharedMesh()->VertexCount();
    }

    Ref<DatabasePlayerView> view;
    std::optional<ResMan> resources;
    // A set, so that the fractions reported by two loads in one test count once.
    std::set<float> progress;
};

TEST_F(BundledThemeTest, IsDownloadedCachedRecombinedAndUnloaded)
{
    {
        // The server lives only in this block. After it the bundle can come from nowhere but the
        // cache, which the second start relies on.
        StandInServer server;
        StartServedBy(server);
        EXPECT_EQ(manager->ManifestLoadStep, AssetBundleManager::ManifestLoadSteps::Server);
        EXPECT_EQ(manager->GetLoadedState("caves"), State::NotLoaded);
        LoadTheme();
    }
    Start();
    EXPECT_EQ(manager->GetLoadedState("caves"), State::Cached);
    LoadTheme();
    EXPECT_THAT(progress, testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));

    const ResourceRequestPtr overlapping = resources->LoadObjectWithThemeAsync("Caves", "Pile.model.json", {});
    // Asks for the same object while the request above is still open; both have to end up with one
    // and the same object.
    const auto pile = resources->LoadObjectWithTheme<SceneObject>("Caves", "Pile.model.json");
    RunFrames();
    EXPECT_TRUE(overlapping->IsDone() && overlapping->Asset() == pile);
    // The loaded object is active itself but sits under something inactive, so it does not show in
    // the world, while a copy made from it can.
    EXPECT_TRUE(pile->IsActiveSelf() && !pile->IsActiveInHierarchy());
    // A bundle's sound is read whole from its archive, so that it still plays once the bundle has gone.
    const Ref<AudioClip> drip = resources->LoadObjectWithTheme<AudioClip>("Caves", "Drip.wav");
    ASSERT_TRUE(drip);
    EXPECT_NEAR(drip->Length(), 0.1f, 0.02f);

    // Children count from 0, so this is Stone#2, the second of the nested models.
    const Ref<Transform> stone = Instantiate(pile)->GetTransform().Child(1);
    EXPECT_TRUE(stone->GetComponent<AnimationPlayer>()->IsPlaying("Sway"));
    EXPECT_EQ(stone->GetComponent<AnimationPlayer>()->GetClip("Hop")->Length(), 3);

    // Unloading is spread over several frames, so the state is Unloading first and reaches
    // Unloaded only after the frames below.
    view->StartRoutine(view->UnloadBundleAssets(2));
    EXPECT_EQ(view->BundleAssetState(), AssetState::Unloading);
    manager->UnloadAssetBundle("caves");
    RunFrames(4);
    ASSERT_TRUE(drip);
    EXPECT_TRUE(drip->Decoded());
    World::ReleaseUnusedAssets();
    RunFrames();
    EXPECT_EQ(view->BundleAssetState(), AssetState::Unloaded);
    EXPECT_FALSE(pile);
    // The released pile is gone, but the copy made from it still holds its full mesh.
    EXPECT_GT(VertexCount(stone), 20);
}

// Given up half way, a load leaves the view empty, so that it can be loaded again.
TEST_F(BundledThemeTest, ALoadThatIsGivenUpLeavesNothingBehind)
{
    StandInServer server;
    StartServedBy(server);
    LoadBundle();
    Routine load = view->LoadAssetsFromBundle(Bundle(), 0, 1);
    // The routine is stepped by hand, so that it can be dropped at a chosen point: after at least
    // three frames and while the view is Loading.
    for (int frame = 0; frame < 3 || view->BundleAssetState() != AssetState::Loading; ++frame) {
        ASSERT_TRUE(load.Step());
        RunFrames();
    }
    // Clearing the handle destroys the routine in mid-run. The view must be Unloaded at once, with
    // no frame in between, and ready for the load that follows.
    load = {};
    EXPECT_EQ(view->BundleAssetState(), AssetState::Unloaded);

    view->StartRoutine(view->LoadAssetsFromBundle(Bundle(), 0, -1));
    ASSERT_TRUE(RunUntil([&] { return view->BundleAssetState() == AssetState::Loaded; }));
    EXPECT_TRUE(view->Load("Rock.model", {}));
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// The game quits while a theme is being put together: the view goes, and its load with it, without a complaint.
TEST_F(BundledThemeTest, AViewDestroyedDuringItsLoadEndsItAndLetsGo)
{
    StandInServer server;
    StartServedBy(server);
    LoadBundle();
    float done = 0;
    Routine load = view->LoadAssetsFromBundle(Bundle(), 0, 1, [&](float fraction) { done = fraction; });
    // Waits until some progress has been reported, so that part of the assets has come in when the
    // view is destroyed.
    while (done == 0 || view->BundleAssetState() != AssetState::Loading) {
        ASSERT_TRUE(load.Step());
        RunFrames();
    }
    const Ref<SceneObject> copy = view->Load("Rock.model", {}).As<SceneObject>();
    TakeErrors();  // the copy misses what has not come yet

    Destroy(view->GetObject());
    RunFrames();
    // With its view gone the routine has to report its end when stepped, and the object obtained
    // through the view goes as well.
    EXPECT_FALSE(load.Step());
    EXPECT_FALSE(copy);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(BundledThemeTest, ARefusedConnectionEndsTheLoadWithAnError)
{
    // The server is a temporary and is gone at the end of this statement, so its address refuses
    // connections.
    host.SetServer(StandInServer().Url());
    Start();
    view = DatabasePlayerView::CreateAndInitialise("Caves", false);
    const RoutineHandle load = view->StartRoutine(view->LoadAssetsFromBundle("caves", 0, -1));
    EXPECT_TRUE(RunUntil([&] { return !load.IsRunning(); }));
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Expected to find BundleIndex")));

    // The model itself ships with the game, but its shape and clips never arrived, so each missing
    // part is reported.
    view->Load("Rock.model", {});
    ExpectErrors({"[MeshCombine] Replacement not loaded: Shapes/Rock#", "[AnimCombine] Replacement not loaded"});
}

TEST_F(BundledThemeTest, OnlyWhatCanBePutBackLeavesTheGame)
{
    Restart();
    // The model in the game has only three vertices, because its real shape is in the bundle. Menu
    // keeps the whole Sign, since nothing would put that back.
    EXPECT_EQ(VertexCount(Resources::Load<SceneObject>("Caves/Rock.model")), 3);
    EXPECT_GT(VertexCount(Resources::Load<SceneObject>("Menu")), 3);
    EXPECT_FALSE(Resources::Store().Contains("Caves/Drip") || Resources::Store().Contains("Caves/Clips/Hop"));

    // Without "local: false" the theme stays in the game: its model has the full mesh again and no
    // bundle is made.
    Write("Caves/Theme.index.yaml", "{}");
    Pack();
    Restart();
    EXPECT_GT(VertexCount(Resources::Load<SceneObject>("Caves/Rock.model")), 20);
    EXPECT_FALSE(Resources::Store().Contains("AssetBundles/caves"));
    EXPECT_THAT(Packed("Caves/ResManThemeIndex.txt"), HasSubstr("\n7\nClips/Hop.json\n"));
}

TEST_F(BundledThemeTest, AModelDoesNotHideATemplateOfItsName)
{
    // Both files lead to the name Lamp, and only the template has a tag, so the tag tells which
    // one was loaded.
    Write("Lamp.shape.yaml", "parts: [{sphere: 1}]");
    Write("Lamp.yaml", "tag: Template");
    Pack();
    Restart();
    EXPECT_EQ(Resources::Load<SceneObject>("Lamp")->Tag(), "Template");
}

}  // namespace
}  // namespace grumm
