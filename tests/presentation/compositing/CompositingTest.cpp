/*
 * Composites layers into one texture, swaps a material's texture for another, and follows which
 * textures are on the device. The fixture writes a small theme of two plain colours and an unlit
 * material, so that each result can be told by the colour of a few pixels or by a texture's name.
 * The theme has to be loaded before a test asks for anything by its path. Jobs can be spread over
 * frames or driven to their end at once, and both ways are used.
 */
#include "bundles/resman/ResMan.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "host/headless/EglSurface.h"
#include "presentation/compositing/CompositePreviews.h"
#include "presentation/compositing/TexturePresenter.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

// A base, so that the surface is made before the world.
struct WithSurface {
    EglSurface surface;
};

// Bases are destroyed in reverse order, so the surface also outlives the world and is still there
// while textures and targets are released.
class CompositingTest : private WithSurface, public WorldTest {
protected:
    CompositingTest()
    {
        AddFile("Paint/Red.png", Image(2, 2, Color::Red()).EncodePng());
        AddFile("Paint/Blue.png", Image(2, 2, Color::Blue()).EncodePng());
        AddDocument("Paint/Flat", "{type: Material, m_Shader: Unlit}");
        // A new manager for each test, so nothing cached by the one before is found.
        ResMan::SetInstance(std::make_unique<ResMan>());
        ResMan::Instance()->LoadThemeFromData("Paint", {.files = {"Red.png", "Blue.png", "Flat.json"}});
    }

    // Red on the lower half, and blue over its right quarter.
    Ref<GrummTextureCompositeData> SpawnLayers()
    {
        const auto data = SpawnWith<GrummTextureCompositeData>(
            "{targetWidth: 128, targetHeight: 128, layers: ["
            "{texturePath: Red.png, UVScale: [1, 0.5], material: Paint/Flat},"
            "{texturePath: Blue.png, UVOffset: [0.5, 0], UVScale: 0.5, material: Paint/Flat}]}");
        // Starts at one pixel, so the job has to bring it to the 128 that the data asks for.
        data->targetTexture = CreateAsset<Texture>(1, 1);
        return data;
    }

    static void ExpectLayers(const Image& image)
    {
        // The layers meet at 64, halfway across and up. The samples lie four pixels to either
        // side: (60, 60) is red only, (68, 60) has blue over red, and (68, 68) is above both and
        // shows the green background. Stopping on a wrong width keeps the reads inside the image.
        ASSERT_EQ(image.width, 128);
        EXPECT_EQ(Color(image.At(60, 60)), Color::Red());
        EXPECT_EQ(Color(image.At(68, 60)), Color::Blue());
        EXPECT_EQ(Color(image.At(68, 68)), Color::Green());
    }
};

TEST_F(CompositingTest, AQueuedJobCompositesSegmentBySegment)
{
    const auto data = SpawnLayers();
    const auto compositor = SpawnWith<GrummTextureCompositor>();
    compositor->AddTextureCompositeToQueue(Context("Paint"), data);
    RunFrames(40);
    // Forty frames are not enough for the job, which shows that the work is spread out. Finishing
    // it by force must give the same picture.
    EXPECT_TRUE(compositor->HasJobs());
    compositor->FinishAllJobsNow();
    ExpectLayers(data->targetTexture->Pixels());
    // Only the target is left in memory.
    for (const char* layer : {"Red.png", "Blue.png"})
        EXPECT_FALSE(ResMan::Instance()->TryLoadObjectWithContext<Texture>(Context("Paint"), layer)->IsOnDevice())
            << layer;
}

TEST_F(CompositingTest, ThePreviewsCompositeAtOnceAndSkipABrokenLayer)
{
    const auto data = SpawnLayers();
    const auto visualiser = data->GetObject().AddComponent<GrummTextureCompositeVisualiser>();
    visualiser->visualiseThemeContext = Context("Paint");
    visualiser->targetRenderTexture = CreateAsset<RenderTarget>(128, 128);
    visualiser->RenderToRenderTexture();
    ExpectLayers(visualiser->targetRenderTexture->Read());

    // The theme has no Gold.png. The layer borrows a valid material, so the texture is the only
    // thing wrong with it.
    data->layers.push_back({.texturePath = "Gold.png", .material = data->layers[0].material});
    EXPECT_EQ(data->FindFirstMissingTexture(Context("Paint")), "Gold.png");
    const auto tester = SpawnWith<TextureCompositorTester>("{resolution: 64}");
    tester->data = data->CreateAndLoad(Context("Paint"));
    tester->targetTexture = data->targetTexture;
    tester->CompositeTexture();
    // The red layer is still drawn: a missing texture costs its own layer and an error, and not
    // the whole picture.
    EXPECT_EQ(data->targetTexture->GetPixel(0, 0), Color::Red());
    ExpectErrors({"[TextureCompositor] Missing texture"});
}

TEST_F(CompositingTest, AReplacementLastsUntilItIsRestored)
{
    const auto set = SpawnWith<TextureReplacementData>(
        "{materialTheme: Paint, placeholderTextureTheme: Paint, replacementTextureTheme: Paint,"
        " replacements: [{material: Flat.json, placeholderTexture: Red.png, replacementTexture: Blue.png}]}");
    // The object's name is part of what is validated. The name it is spawned with fails, and the
    // theme's name followed by .replacements passes.
    EXPECT_THROW(set->RunValidation(), ValidationException);
    set->GetObject().SetName("Paint.replacements");
    set->RunValidation();

    const auto presenter = SpawnWith<TexturePresenter>();
    // The callback presents the new textures on the device as part of the replacement, and Finish
    // runs the whole job without waiting for frames.
    set->ReplaceTextures(YieldTimer::AlwaysYield(),
                         [&](const TextureList& textures) { presenter->PresentJob(textures, true).Finish(); })
        .Finish();
    // Releases unused assets before loading the material again, so a replacement that nothing held
    // on to would be lost here and the old name would come back.
    const auto shown = [&] {
        World::ReleaseUnusedAssets();
        RunFrames();
        return Resources::Load<Material>("Paint/Flat")->MainTexture()->Name();
    };
    EXPECT_EQ(shown(), "Blue");
    set->RestoreTextures();
    EXPECT_EQ(Resources::Load<Material>("Paint/Flat")->MainTexture()->Name(), "Red");
}

TEST_F(CompositingTest, UnloadingAPresentedTextureFreesItOnTheDeviceUntilItIsDrawnAgain)
{
    const auto presenter = SpawnWith<TexturePresenter>();
    const TextureList textures = {Resources::Load<Texture>("Paint/Red"), Resources::Load<Texture>("Paint/Blue")};
    presenter->Present(textures, true);
    EXPECT_TRUE(textures[0]->IsOnDevice() && textures[1]->IsOnDevice());

    // Unloading one texture must leave the other where it is. The object itself stays alive
    // through the list, and only its copy on the device goes.
    presenter->UnloadTexture(textures[0]);
    EXPECT_FALSE(textures[0]->IsOnDevice());
    EXPECT_TRUE(textures[1]->IsOnDevice());
    presenter->UnloadAllPersistentTextures();
    EXPECT_FALSE(textures[1]->IsOnDevice());
    presenter->UnloadAllPersistentTextures();  // with nothing held

    presenter->Present(textures, false);
    EXPECT_TRUE(textures[0]->IsOnDevice());
    // The pixels can still be read after the unload and the new presentation, so the content was
    // not lost with the device copy.
    EXPECT_EQ(textures[0]->GetPixel(0, 0), Color::Red());
}

}  // namespace
}  // namespace grumm
