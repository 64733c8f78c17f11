/*
 * Draws small scenes and reads back pixels, counts of calls and triangles, and heap use. The tests
 * go from blending, cameras, fog, skins, batches and glow to warming up shaders, then to meshes
 * and pictures that leave memory once the device has them. Most rely on the fixture's camera and
 * quad: a test adds objects, asks for the colour at a place in the world, changes something and
 * asks again. Later checks in a test therefore build on the frames that earlier ones have drawn.
 */
#include "engine/render/PictureTest.h"

#include "engine/device/Files.h"
#include "engine/render/CameraEffects.h"
#include "engine/render/CoverageTexture.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/effects/BlobShadow.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/effects/TrailRenderer.h"
#include "engine/render/import/GltfFile.h"
#include "engine/render/import/GltfMesh.h"
#include "host/headless/Allocations.h"

#include <malloc.h>
#include <set>

namespace engine {
namespace {

using Drawing = PictureTest;

TEST_F(Drawing, SolidsHideEachOtherAndTheSeeThroughBlendFromBackToFront)
{
    // The nearest quad is added first, so drawing in the order of adding would give another
    // colour. From the back, red turns to (0.5, 0.5, 0) under green and then to (0.25, 0.25, 0.5)
    // under blue.
    AddQuad(Paint(Color::Blue().WithAlpha(0.5f), Shader::Transparent), {0, 0, -0.2f});
    AddQuad(Paint(Color::Green().WithAlpha(0.5f), Shader::Transparent), {0, 0, -0.1f});
    AddQuad(Paint(Color::Red()));
    AddQuad(Paint(Color::White()), {0, 0, 1});
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color(0.25f, 0.25f, 0.5f)));

    AddQuad(Paint(Color::Red().WithAlpha(0.5f), Shader::Additive), {0, 0, -0.3f});
    // Adding puts half of red on top and takes nothing away from what is beneath.
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color(0.75f, 0.25f, 0.5f)));
}

TEST_F(Drawing, CopiesShareACallAndMirroredOnesKeepTheirFront)
{
    const Ref<Material> red = Paint(Color::Red());
    for (const float x : {-1.5f, 0.0f, 1.5f, 100.0f})
        AddQuad(red, {x, 1, 0});
    // Mirroring turns the winding of the triangles round, so this copy needs a call with the
    // opposite front and cannot join the others.
    AddQuad(red, {0, -1, 0}, {-1, 1, 1});
    AddQuad(red, {1.5f, -1, 0})->GetTransform().Rotate(kUp, 180);

    EXPECT_THAT(ColorAt({1.5f, 1, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({0, -1, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({1.5f, -1, 0}), IsNearly(Color::Black()));
    // One call holds the three plain copies in view and the turned one, the other holds the
    // mirrored one. The copy at x = 100 is left out before drawing.
    EXPECT_EQ(Graphics::Stats().drawCalls, 2);
    // Five quads of two triangles; the one seen from behind is still handed over, and it is the
    // device that drops it.
    EXPECT_EQ(Graphics::Stats().triangles, 10);
}

TEST_F(Drawing, CamerasStackByDepthAtEveryQualityOneThatCoversTheScreenHidesThoseBeneathAndNoneLeavesBlack)
{
    AddQuad(Paint(Color::Red()), {0, 0, -1}, Vec3(4));
    // Green is farther away than red, so it can show only because the second camera clears the
    // depth before it draws.
    AddQuad(Paint(Color::Green()), {0, 0, 5})->GetObject().SetLayer(5);
    camera->SetCullingMask(LayerMask::Of(0));
    const auto over = SpawnWith<Camera>(
        "{m_Depth: 1, m_ClearMode: Depth, m_CullingMask: [5], m_IsOrthographic: true, m_OrthographicSize: 2}");
    for (int level = 0; level < int(Quality::Names().size()); ++level) {
        Quality::SetLevel(level);
        EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green())) << level;
        EXPECT_THAT(ColorAt(kOne), IsNearly(Color::Red())) << level;
    }
    over->SetCoversScreen(true);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green()));
    // The lower camera is skipped entirely, so what the upper one leaves open is black and not
    // red.
    EXPECT_THAT(ColorAt(kOne), IsNearly(Color::Black()));
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    // Below the other camera now, the covering one no longer hides it, and red is drawn over
    // green.
    over->SetDepth(-1);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
    over->SetCoversScreen(false);
    camera->SetEnabled(false);
    EXPECT_THAT(ColorAt(kOne), IsNearly(Color::Black()));
    over->SetEnabled(false);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Black()));
}

TEST_F(Drawing, MaterialValuesAndTextureEditsShow)
{
    const Ref<Texture> texture = CreateAsset<Texture>(2, 2, Color::Red());
    texture->SetFilter(Texture::Filter::Point);
    const Ref<Material> material = Paint(Color::White());
    material->SetMainTexture(texture);
    AddQuad(material, kZero, Vec3(4));
    // This frame sends the texture up in its first state, so the edit that follows has to be
    // noticed and sent again.
    RunFrames();

    texture->SetPixel(1, 1, Color::Green());
    EXPECT_THAT(ColorAt({1, 1, 0}), IsNearly(Color::Green()));
    // Half a texture's shift brings the right column under the left half of the quad: green plus
    // the added blue is cyan, and below it red plus blue is magenta.
    material->SetTextureOffset("_MainTex", {0.5f, 0});
    material->SetColor("_QWAddativeColor", Color::Blue());
    EXPECT_THAT(ColorAt({-1, 1, 0}), IsNearly(Color::Cyan()));
    EXPECT_THAT(ColorAt({-1, -1, 0}), IsNearly(Color::Magenta()));
}

TEST_F(Drawing, TheBendBringsThingsIntoViewWhereItsFunctionSaysAlsoFarDownTheTrack)
{
    // So far out floats are coarse, so the bend has to be reckoned from the eye and not from the
    // world's origin.
    const Vec3 eye(0, 0, 50000);
    const Vec3 outOfSight = eye + Vec3(-70, 0, 50);
    camera->GetTransform().SetPosition(eye);
    Atmosphere::SetBend({30, 4}, 0, 10);
    AddQuad(Paint(Color::Red()), outOfSight, Vec3(8));

    // The same function that the test asks here moves x from -70 to 5 and y from 0 to 6.4, and the
    // quad must be drawn at that place. Its unbent place is far outside the view, so culling has
    // to allow for the bend as well.
    const Vec3 drawn = Atmosphere::GetBend().Apply(outOfSight, eye);
    EXPECT_NEAR(drawn.x, 5, 0.01f);
    EXPECT_NEAR(drawn.y, 6.4f, 0.01f);
    EXPECT_THAT(ColorAt(drawn), IsNearly(Color::Red()));
}

TEST_F(Drawing, TheNearFogTintsAndTheFarOneMeltsIntoTheSky)
{
    const Ref<Material> sky = Paint(Color::White(), Shader::Sky);
    Image column(1, 32);
    // The sky runs from yellow in the lowest row to blue in the highest; the place looked at falls
    // seven tenths of the way up.
    for (int row = 0; row < column.height; ++row)
        column.At(0, row) = Lerp(Color::Yellow(), Color::Blue(), float(row) / 31);
    sky->SetMainTexture(CreateAsset<Texture>(column));
    camera->GetObject().AddComponent<Skybox>()->SetMaterial(sky);
    const Vec3 place(0, 20, 48);
    const Color bareSky = ColorAt(place);
    EXPECT_THAT(bareSky, IsNearly(Color(0.3f, 0.3f, 0.7f)));

    AddQuad(Paint(Color::Red()), place, Vec3(8));
    Atmosphere::SetFog({Color::Green(), 0.5f, 0, 10});
    // Setting the fog's values alone changes nothing until it is switched on.
    EXPECT_THAT(ColorAt(place), IsNearly(Color::Red()));
    Atmosphere::SetFogEnabled(true);
    // The quad is past the fog's end at 10, so it gets the full strength of 0.5: half red, half
    // green.
    EXPECT_THAT(ColorAt(place), IsNearly(Color(0.5f, 0.5f, 0)));
    Atmosphere::SetFarFog({Color::White(), 1, 10, 40});
    ShaderGlobals::Values().SetTexture("CW_GLOBAL_FOGGRADIENT_TEXTURE", sky->MainTexture());
    // Beyond the far fog's end at 40, the quad takes its colour from the sky's own gradient and
    // cannot be told from the bare sky behind it.
    EXPECT_THAT(ColorAt(place), IsNearly(bareSky));
    camera->SetHasAtmosphere(false);
    EXPECT_THAT(ColorAt(place), IsNearly(Color::Red()));
}

TEST_F(Drawing, AModelIsNotMirroredAndItsSkinFollowsWhicheverBonesItIsGiven)
{
    camera->GetTransform().SetPosition({0, 0, -3});
    const Ref<SceneObject> arm = Instantiate(Resources::Load<SceneObject>("Render/Arm"));
    // Blue sits at the upper left; an import that mirrored the model would show it at the right.
    EXPECT_THAT(ColorAt({-1, 1, 0}), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({1.6f, 0, 0}), IsNearly(Color::Green()));

    arm->GetTransform().FindDescendant("Wrist")->Rotate(kForward, 90);
    // The wrist's quarter turn swings the green end up from (1.6, 0), and the place where it was
    // is empty.
    EXPECT_THAT(ColorAt({1, 0.7f, 0}), IsNearly(Color::Green()));
    EXPECT_THAT(ColorAt({1.6f, 0, 0}), IsNearly(Color::Black()));

    const Ref<Transform> other = Spawn("position: [-1, -1, 0]")->GetTransform();
    // Bones can be replaced after loading. The part that hung on the wrist follows the new
    // transform to (-1, -1), while a null bone is accepted and its part is still drawn where the
    // test looks for red.
    arm->GetComponentInChildren<SkinnedMeshRenderer>()->SetBones({nullptr, other});
    EXPECT_THAT(ColorAt({-0.5f, -1, 0}), IsNearly(Color::Green()));
    EXPECT_THAT(ColorAt({0.5f, 0, 0}), IsNearly(Color::Red()));
}

TEST_F(Drawing, LooseMeshesAreCompositedIntoATargetOnceAndReadBack)
{
    // The camera is disabled, so it draws when Render is called and takes no part in the ordinary
    // frames.
    const auto compositor = SpawnWith<Camera>(R"({enabled: false, m_IsOrthographic: true, m_OrthographicSize: 0.5,
        m_NearClip: 0, m_FarClip: 1, m_CullingMask: [31], m_BackgroundColor: '#00ff00'})");
    const Ref<RenderTarget> target = CreateAsset<RenderTarget>(8, 8, RenderTarget::Depth::None);
    compositor->SetTarget(target);
    // Without normals, the lit shader still has to draw this mesh in its plain colour.
    quad->Edit().normals.clear();
    // The quad lies exactly on the far plane at z = 1 and is flat in depth; clipping must not
    // remove it. It covers the lower right quarter of the view, which is columns 4 to 7 and rows 0
    // to 3 of the target.
    const Mat4 onFarPlane = ComposeMatrix({0.25f, -0.25f, 1}, kNoRotation, {0.5f, 0.5f, 0});
    Graphics::DrawMesh(quad, onFarPlane, Paint(Color::Red(), Shader::Diffuse), 31);

    const Ref<Texture> whole = CreateAsset<Texture>(16, 8);
    for (const int x : {0, 8}) {
        compositor->Render();
        target->ReadInto(*whole, x, 0);
    }
    EXPECT_THAT(whole->GetPixel(6, 1), IsNearly(Color::Red()));
    EXPECT_THAT(whole->GetPixel(6, 6), IsNearly(Color::Green()));
    // The mesh was handed in once and used up by the first Render, so the second copy at x = 8
    // holds the bare background.
    EXPECT_THAT(whole->GetPixel(14, 1), IsNearly(Color::Green()));

    const Ref<Material> showing = Paint(Color::White());
    showing->SetMainTexture(target);
    AddQuad(showing);
    // Used as a texture, the target shows its latest contents, which are those of the second
    // Render.
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green()));
}

TEST_F(Drawing, BatchesAreClippedAndLieBetweenTheSceneAndTheOverlayQueue)
{
    const std::array<Vertex2D, 4> corners{{{{-2, -2, 0}}, {{-2, 2, 0}}, {{2, 2, 0}}, {{2, -2, 0}}}};
    Batch2D batch{.vertices = corners, .tint = Color::Blue(), .clip = Rect(-2, 0, 4, 2)};
    // The batch is captured by reference, so the softness set further down takes effect at the
    // next frame. The corners must stay alive as long, since the batch just refers to them.
    Camera::Painting().Subscribe(camera.Get(), [&](Camera&, Painter& painter) { painter.Draw(batch); });
    AddQuad(Paint(Color::Red()), {0, 0, -1}, Vec3(4));
    const Ref<Material> onTop = Paint(Color::Green(), Shader::UI);
    onTop->SetQueue(kOverlayQueue);
    AddQuad(onTop, {1, 1, 0});

    // The corners reach from -2 to 2 but the clip lets through y from 0 to 2, so blue ends between
    // these two places.
    EXPECT_THAT(ColorAt({-1, 0.1f, 0}), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({-1, -0.1f, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({1, 1, 0}), IsNearly(Color::Green()));
    batch.softness = {0, 1};
    // With a soft edge one unit high, opacity grows from 0 at y = 0 to 1 at y = 1; at 0.47 the
    // batch covers 47 percent of the red beneath.
    EXPECT_THAT(ColorAt({-1, 0.47f, 0}), IsNearly(Color(0.53f, 0, 0.47f)));
}

TEST_F(Drawing, BloomSpreadsOnlyWhatIsBright)
{
    const Ref<Material> material = Paint(Color::White());
    AddQuad(material, kZero, Vec3(2));
    camera->GetObject().AddComponent<Bloom>()->SetThreshold(0.6f);
    for (const int level : {0, 3, 5}) {
        Quality::SetLevel(level);
        // The quad ends at x = 1, so any red at 1.15 is glow.
        EXPECT_GT(ColorAt({1.15f, 0, 0}).r, 0.05f) << level;
    }
    material->SetMainColor(Color::Grey());
    // Grey is 0.5, below the threshold of 0.6, so exactly nothing is spread.
    EXPECT_EQ(ColorAt({1.15f, 0, 0}).r, 0);
}

// The glow worked out by hand from the picture without it: the bright parts picked from pairs of 2x2 blocks at a
// quarter of the size, blurred across and down in one step, and added back smoothly. Each step keeps 8 bits, as a
// target does.
Image GlowAddedTo(const Image& picture, float threshold, float intensity)
{
    using Plane = std::vector<Vec3>;
    // Places beyond the edge repeat the border texel, as a clamped texture does.
    const auto at = [](const Plane& plane, glm::ivec2 size, int x, int y) {
        return plane[size_t(std::clamp(y, 0, size.y - 1)) * size.x + std::clamp(x, 0, size.x - 1)];
    };
    // Bilinear, clamped at the edges, at a place given in texels.
    const auto sample = [&](const Plane& plane, glm::ivec2 size, Vec2 place) {
        // Texel middles lie at halves, so half is taken off before the place is split into a lower
        // texel and a fraction. A place of 2.0 gives texel 1 and a fraction of 0.5, the even mix
        // of texels 1 and 2.
        const Vec2 corner = place - 0.5f;
        const glm::ivec2 low(glm::floor(corner));
        const Vec2 f = corner - Vec2(low);
        const Vec3 bottom = glm::mix(at(plane, size, low.x, low.y), at(plane, size, low.x + 1, low.y), f.x);
        const Vec3 top = glm::mix(at(plane, size, low.x, low.y + 1), at(plane, size, low.x + 1, low.y + 1), f.x);
        return glm::mix(bottom, top, f.y);
    };
    const auto eightBits = [](Vec3 value) { return glm::round(glm::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    const glm::ivec2 size(picture.width, picture.height);
    const glm::ivec2 small = size / 4;
    Plane full(picture.pixels.size());
    for (size_t i = 0; i < full.size(); ++i)
        full[i] = Vec3(picture.pixels[i].r, picture.pixels[i].g, picture.pixels[i].b) / 255.0f;
    Plane glow(size_t(small.x) * small.y);
    Plane smeared(glow.size());
    for (int y = 0; y < small.y; ++y) {
        for (int x = 0; x < small.x; ++x) {
            // The middle of the 4x4 block that one small texel stands for. One step down left and
            // one up right of it, each sample falls where four texels meet and so averages a 2x2
            // block.
            const Vec2 middle(4 * x + 2, 4 * y + 2);
            const Vec3 pair = sample(full, size, middle - 1.0f) + sample(full, size, middle + 1.0f);
            glow[size_t(y) * small.x + x] = eightBits(glm::max(pair * 0.5f - threshold, 0.0f));
        }
    }
    // Across and down at once: the pairs either side of each of the rows above and below.
    const std::array<std::pair<float, float>, 4> taps{{{-2.85f, 0.18f}, {-0.9f, 0.32f}, {0.9f, 0.32f}, {2.85f, 0.18f}}};
    for (int y = 0; y < small.y; ++y) {
        for (int x = 0; x < small.x; ++x) {
            Vec3 sum(0);
            for (const auto& [down, rowWeight] : taps) {
                for (const auto& [across, weight] : taps)
                    sum += sample(glow, small, Vec2(x + 0.5f + across, y + 0.5f + down)) * weight * rowWeight;
            }
            smeared[size_t(y) * small.x + x] = eightBits(sum * intensity);
        }
    }
    Image result = picture;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Dividing by 4 turns the middle of a full texel into a place in the small picture,
            // where the bilinear sample smooths the steps between its texels.
            const Vec3 added = eightBits(at(full, size, x, y) + sample(smeared, small, (Vec2(x, y) + 0.5f) / 4.0f));
            // The sum is already a multiple of 1/255, but its float may be a hair below; the half
            // keeps the cast from dropping to the next lower byte.
            const glm::ivec3 bytes(added * 255.0f + 0.5f);
            result.At(x, y) = Color32(uint8_t(bytes.r), uint8_t(bytes.g), uint8_t(bytes.b));
        }
    }
    return result;
}

TEST_F(Drawing, TheWorldsSmoothEdgesAndItsGlowKeepTheirPicture)
{
    AddQuad(Paint(Color::White()), {-0.3f, 0.2f, 0}, Vec3(1.6f))
        ->GetTransform()
        .SetLocalRotation(glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1)));
    AddQuad(Paint(Color(0.4f, 0.6f, 0.9f)), {1.1f, -1.1f, 0}, Vec3(1.2f));
    const Ref<Bloom> bloom = camera->GetObject().AddComponent<Bloom>();
    const auto levels = [](const Image& picture) {
        std::set<int> found;
        for (const Color32& pixel : picture.pixels)
            found.insert(pixel.r);
        return found;
    };

    // Four samples a pixel: a white edge over black takes a quarter's steps of its coverage, and only those.
    bloom->SetIntensity(0);
    Quality::SetLevel(0);
    RunFrames();
    // Without smoothing, just the background, the second quad's 0.4 * 255 = 102 and white appear.
    EXPECT_EQ(levels(Graphics::Screenshot()), (std::set<int>{0, 102, 255}));
    Quality::SetLevel(3);
    RunFrames();
    const Image smooth = Graphics::Screenshot();
    // 64, 128 and 191 are the quarters of white, and 26 is a quarter of 102. Other values would
    // mean that edges were smoothed twice or in another colour space.
    EXPECT_EQ(levels(smooth), (std::set<int>{0, 26, 64, 102, 128, 191, 255}));

    bloom->SetThreshold(0.5f);
    bloom->SetIntensity(0.75f);
    RunFrames();
    const Image glowing = Graphics::Screenshot();
    const Image expected = GlowAddedTo(smooth, 0.5f, 0.75f);
    int worst = 0;
    int lit = 0;
    for (size_t i = 0; i < glowing.pixels.size(); ++i) {
        const Color32 got = glowing.pixels[i];
        const Color32 want = expected.pixels[i];
        worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
        lit += got.r > smooth.pixels[i].r + 20;
    }
    // The device may round differently at its stages, so two steps of 255 are allowed.
    EXPECT_LE(worst, 2);
    // Without this count, a glow missing from both pictures would pass as agreement.
    EXPECT_GT(lit, 100);
}

TEST_F(Drawing, EffectsAndDebugLinesShow)
{
    camera->SetBackgroundColor(Color::Blue());
    Spawn(
        R"({position: [-1, 1, 0], components: {ParticleSystem: {m_Speed: 0, m_Size: 1, m_Color: '#ff0000', m_Prewarm: true}}})");
    Spawn("{position: [1, 1, 0], rotation: [-90, 0, 0], components: {BlobShadow: {m_Color: '#000000'}}}");
    const auto trail = SpawnWith<TrailRenderer>("{m_Color: '#00ff00', m_WidthOverLength: 1}");
    // A trail needs movement: the first frame marks its start and the second draws it across the
    // view.
    for (const float x : {-1.0f, 1.0f}) {
        trail->GetTransform().SetPosition({x, -1, 0});
        RunFrames();
    }
    DebugLines::SetShown(true);
    DebugLines::Line(kLeft, kRight, Color::Yellow());

    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Yellow()));
    // The debug line lasted for the one frame drawn by the check before; the background is back in
    // the next.
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({-1, 1, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({1, 1, 0}), IsNearly(Color::Black()));
    EXPECT_THAT(ColorAt({0, -1, 0}), IsNearly(Color::Green()));
}

class WarmUp : public PictureTest, public testing::WithParamInterface<bool> {};

// Runs once with the whole warm-up in one go and once spread over frames. In both, the first frame
// that shows everything must find its shaders ready.
TEST_P(WarmUp, AfterItNoShaderIsCompiledAndASteadyFrameAllocatesNothing)
{
    const bool isOverFrames = GetParam();
    std::vector<Ref<Material>> materials;
    for (const Shader shader : EnumValues<Shader>()) {
        // No texture, a plain one and a soft one are tried with each shader, so that variants
        // chosen by the texture are covered too.
        for (const Ref<Texture>& texture : {Ref<Texture>(), Texture::White(), Texture::SoftDot()}) {
            materials.push_back(Paint(Color::White(), shader));
            materials.back()->SetMainTexture(texture);
            materials.back()->SetTexture("_Cube", texture);
        }
    }
    const Ref<SceneObject> arm = Resources::Load<SceneObject>("Render/Arm");
    if (isOverFrames) {
        Graphics::WarmUpOverFrames(2);
        // As many frames as there are materials leave the spread-out work time to finish.
        RunFrames(int(materials.size()));
    } else {
        Graphics::WarmUp();
        RunFrames();
    }

    for (const Ref<Material>& material : materials)
        AddQuad(material);
    Instantiate(arm);
    SpawnWith<ParticleSystem>("{m_Prewarm: true}");
    camera->GetObject().AddComponent<Bloom>();
    RunFrames();
    EXPECT_EQ(Graphics::Stats().shadersCompiled, 0);

#ifndef __SANITIZE_ADDRESS__  // there the count takes in the driver's own memory
    // These frames let buffers and particle lists reach their full size before the count starts.
    RunFrames(20);
    const uint64_t before = AllocationCount();
    RunFrames(20);
    EXPECT_EQ(AllocationCount(), before);
#endif
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrOverFrames, WarmUp, testing::Bool());

// Their shader is a megabyte to the software renderer: it is readied only for an interface that has them, also
// when that says so after the warm-up.
enum class SoftClipsExpected { Never, BeforeTheWarmUp, AfterIt };

class SoftClipWarmUp : public PictureTest, public testing::WithParamInterface<SoftClipsExpected> {};

TEST_P(SoftClipWarmUp, ReadiesThemOnlyOnceTheyAreExpected)
{
    const std::array<Vertex2D, 4> corners{{{{-2, -2, 0}}, {{-2, 2, 0}}, {{2, 2, 0}}, {{2, -2, 0}}}};
    const Batch2D hard{.vertices = corners, .clip = Rect(-2, 0, 4, 2)};
    Batch2D soft = hard;
    soft.softness = Vec2(1);
    bool drawsSoft = false;
    // Chooses the batch when the frame is painted, so the flag set later switches to the soft one
    // without subscribing again.
    Camera::Painting().Subscribe(camera.Get(),
                                 [&](Camera&, Painter& painter) { painter.Draw(drawsSoft ? soft : hard); });

    if (GetParam() == SoftClipsExpected::BeforeTheWarmUp)
        Graphics::ExpectSoftClips();
    Graphics::WarmUp();
    RunFrames();
    if (GetParam() == SoftClipsExpected::AfterIt)
        Graphics::ExpectSoftClips();
    RunFrames();
    drawsSoft = true;
    // Halfway up a soft edge one unit high, white is at half strength. This draws the first frame
    // with soft clips, and the count below is about that frame.
    EXPECT_THAT(ColorAt({-1, 0.5f, 0}), IsNearly(Color(0.5f, 0.5f, 0.5f)));
    // If they were not announced, their shader is compiled when first needed: one compilation, and
    // still the right picture.
    EXPECT_EQ(Graphics::Stats().shadersCompiled, GetParam() == SoftClipsExpected::Never ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoftClipWarmUp,
                         testing::Values(SoftClipsExpected::Never, SoftClipsExpected::BeforeTheWarmUp,
                                         SoftClipsExpected::AfterIt));

// A camera that looks down sees nothing of a wall behind it that reaches far below it, and draws none of it.
TEST_F(Drawing, WhatLiesBehindAndBelowACameraThatLooksDownIsNotDrawn)
{
    camera->GetTransform().SetLocalPose({0, 5, -2}, FromEuler(30, 0, 0), kOne);
    // The wall stands one unit behind the camera and reaches down to y = -5. That corner is 10
    // below the eye, and with the view pitched by 30 degrees it counts as 10 * 0.5 - 0.87 = 4.1
    // ahead, so testing it against single planes would not leave the wall out.
    AddQuad(Paint(Color::Red()), {0, 5, -3}, {60, 20, 1});
    const Ref<MeshRenderer> ahead = AddQuad(Paint(Color::Red()), {0, 0, 6});
    RunFrames();
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);
    EXPECT_EQ(Graphics::Stats().triangles, 2);
    ahead->GetObject().SetActive(false);
    RunFrames();
    EXPECT_EQ(Graphics::Stats().drawCalls, 0);
    // A frame without a call still has to clear the picture.
    EXPECT_EQ(Graphics::Screenshot().At(32, 32), Color32(0, 0, 0, 255));
}

// A wall of 32 by 16 squares, each of two triangles, facing the camera: large enough to be drawn in clusters.
MeshData Wall()
{
    MeshData data;
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 16; ++y) {
            // Given the index of the square's first corner, so it must run before the four corners
            // are added.
            data.AddQuad(uint32_t(data.positions.size()));
            for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
                data.positions.emplace_back((Vec2(float(x), float(y)) + corner) / Vec2(32, 16) - 0.5f, 0);
        }
    }
    return data;
}

// Each copy of a large mesh leaves out what lies outside the view or faces away, and those that show whole share one
// call; the picture is the one that drawing them whole gives.
TEST_F(Drawing, CopiesOfALargeMeshDrawOnlyWhatCanShow)
{
    constexpr int kBall = 1024, kWall = 1024;
    const Ref<Mesh> ball = CreateAsset<Mesh>(MeshData::Sphere(16));
    const Ref<Mesh> wall = CreateAsset<Mesh>(Wall());
    const Ref<Material> red = Paint(Color::Red()), green = Paint(Color::Green());
    for (const float x : {-1.0f, 1.0f})
        AddQuad(green, {x, -1, 0})->SetSharedMesh(wall);
    RunFrames();
    EXPECT_EQ(Graphics::Stats().triangles, 2 * kWall);
    // Both walls face the camera and show whole, so nothing is cut from them and they go out
    // together.
    EXPECT_EQ(Graphics::Stats().drawCalls, 1);

    // Two balls in view, and one half beside it.
    for (const Vec3 place : {Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(2, 0, 0)})
        AddQuad(red, place)->SetSharedMesh(ball);
    RunFrames();
    const Image seen = Graphics::Screenshot();
    // The back of each ball and the outer half of the third are left out, so fewer than three
    // quarters of their triangles may be drawn.
    EXPECT_LT(Graphics::Stats().triangles - 2 * kWall, 3 * kBall * 3 / 4);
    // One call for the two walls, and one for each ball, as each draws a choice of clusters of its
    // own.
    EXPECT_EQ(Graphics::Stats().drawCalls, 4);
    EXPECT_EQ(seen.At(16, 48), Color32(255, 0, 0, 255));
    // Edited, a mesh is drawn whole from then on.
    ball->Edit();
    RunFrames();
    // All 3 * 1024 + 2 * 1024 triangles go out now, and the picture must still be equal pixel for
    // pixel.
    EXPECT_EQ(Graphics::Stats().triangles, 3 * kBall + 2 * kWall);
    EXPECT_TRUE(Graphics::Screenshot().pixels == seen.pixels);
}

TEST_F(Drawing, AMeshWithABadIndexCostsOneErrorLine)
{
    // The quad has four vertices, so index 99 points past them. Two frames are drawn, but the
    // error may be logged just once.
    quad->Edit().subMeshes[0][0] = 99;
    AddQuad(Paint(Color::Red()));
    RunFrames(2);
    ExpectErrors({"a vertex that it lacks"});
}

// Once drawn, a mesh that nobody reads lies only on the device; read or edited, it is whole again, channel for channel.
TEST_F(Drawing, AMeshLeftOnTheDeviceIsReadBackWholeAndKeptOnceSomeoneReadsIt)
{
    MeshData shape = MeshData::Sphere(4);
    shape.uvs.assign(shape.positions.size(), Vec2(0.25f, 0.75f));
    shape.subMeshes.push_back({0, 2, 1});
    // Copied before the colours are added, so the loop covers a mesh with and one without that
    // channel.
    const MeshData uncoloured = shape;
    shape.colors.assign(shape.positions.size(), Color32{255, 20, 30, 255});
    const Bounds bounds = shape.CalculateBounds();

    for (const MeshData& original : {shape, uncoloured}) {
        quad = CreateAsset<Mesh>(original);
        AddQuad(Paint(Color::Red()));
        EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
        ASSERT_TRUE(quad->IsOnDeviceOnly());
        // The counts, the colour flag and the bounds are asked before the data, as they must be
        // known without reading the mesh back.
        EXPECT_EQ(quad->VertexCount(), int(original.positions.size()));
        EXPECT_EQ(quad->SubMeshCount(), 2);
        EXPECT_EQ(quad->HasColors(), !original.colors.empty());
        EXPECT_EQ(quad->GetBounds().center, bounds.center);

        // Reading brings the mesh back from the device and keeps it in memory. Positions and the
        // other channels are compared exactly, so what the device holds must not have lost
        // precision.
        const MeshData& back = quad->Data();
        EXPECT_FALSE(quad->IsOnDeviceOnly());
        EXPECT_EQ(back.positions, original.positions);
        EXPECT_EQ(back.normals, original.normals);
        EXPECT_EQ(back.uvs, original.uvs);
        EXPECT_EQ(back.colors, original.colors);
        EXPECT_TRUE(back.skin.empty());
        EXPECT_EQ(back.subMeshes, original.subMeshes);

        // Read once, it is kept through later uploads.
        quad->Edit().positions[0] = Vec3(0, 0, -0.5f);
        EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
        EXPECT_FALSE(quad->IsOnDeviceOnly());
        EXPECT_EQ(quad->Data().positions[0], Vec3(0, 0, -0.5f));
    }

    // A skinned one keeps its bones and weights in memory, which the device has only roughly.
    MeshData skinned = MeshData::Quad();
    skinned.skin.assign(skinned.positions.size(), {.bones = {0, 1, 0, 0}, .weights = {0.3f, 0.7f, 0, 0}});
    skinned.bindPoses = {Mat4(1), Mat4(1)};
    quad = CreateAsset<Mesh>(skinned);
    AddQuad(Paint(Color::Red()));
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
    // Even in this state the bind poses and weights can be read: weights such as 0.3 come back
    // exactly, which a rounded form on the device could not give.
    EXPECT_TRUE(quad->IsOnDeviceOnly());
    EXPECT_EQ(quad->BindPoses().size(), 2u);
    EXPECT_EQ(quad->Data().positions, skinned.positions);
    ASSERT_EQ(quad->Data().skin.size(), skinned.skin.size());
    EXPECT_EQ(quad->Data().skin[0].weights, skinned.skin[0].weights);
}

// One model's file, which counts its readings and can be taken away.
class ModelFile final : public AssetSource {
public:
    ModelFile(std::string name, std::string bytes) : m_Name(std::move(name)), m_Bytes(std::move(bytes)) {}
    std::vector<std::string> List() const override { return {m_Name}; }
    std::optional<std::string> Read(const std::string& file) const override
    {
        // A missing file is not counted as a reading.
        if (file != m_Name || isGone)
            return std::nullopt;
        ++reads;
        return m_Bytes;
    }

    // Mutable because Read is const; the count is for the test and no part of what the source
    // offers.
    mutable int reads = 0;
    bool isGone = false;

private:
    std::string m_Name;
    std::string m_Bytes;
};

// A model's meshes keep only their counts, bounds, bones and weights until drawn or read; then they are what the file
// has, channel for channel.
TEST_F(Drawing, AModelsMeshIsReadFromItsFileOnlyOnceItIsDrawnOrRead)
{
    const std::string bytes = *Resources::Store().Read("Render/Arm.glb");
    auto mounted = std::make_unique<ModelFile>("Copy.glb", bytes);
    // The reference is taken before ownership goes to the store, so the test can still see the
    // count after mounting.
    ModelFile& file = *mounted;
    Resources::Store().Mount(std::move(mounted));
    const GltfFile parsed(bytes);
    // Reads a mesh straight from the parsed file by name, as the standard to compare with; a skin
    // of -1 means none.
    const auto read = [&](std::string_view name, int skin) {
        const auto found = std::ranges::find(parsed->meshes, name, &tinygltf::Mesh::name);
        return ReadMesh(parsed, int(found - parsed->meshes.begin()), skin);
    };

    const Ref<SceneObject> arm = Resources::Load<SceneObject>("Copy");
    const Ref<Mesh> lamp = Resources::Load<Mesh>("Copy#Lamp");
    const Ref<Mesh> skin = arm->GetComponentInChildren<SkinnedMeshRenderer>()->SharedMesh();
    const MeshData lampShape = read("Lamp", -1);
    const MeshData skinShape = read(skin->Name(), 0);
    // Loading the whole model and one of its meshes by name reads the file once between them.
    EXPECT_EQ(file.reads, 1);
    for (const auto& [mesh, shape] : {std::pair{lamp, &lampShape}, {skin, &skinShape}}) {
        ASSERT_TRUE(mesh->IsInFile());
        EXPECT_EQ(mesh->VertexCount(), int(shape->positions.size()));
        EXPECT_EQ(mesh->SubMeshCount(), int(shape->subMeshes.size()));
        EXPECT_EQ(mesh->HasColors(), !shape->colors.empty());
        EXPECT_EQ(mesh->GetBounds().center, shape->CalculateBounds().center);
        EXPECT_EQ(mesh->GetBounds().extents, shape->CalculateBounds().extents);
    }
    EXPECT_EQ(skin->BindPoses(), skinShape.bindPoses);

    camera->GetTransform().SetPosition({0, 0, -3});
    Instantiate(arm);
    EXPECT_THAT(ColorAt({-1, 1, 0}), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({1.6f, 0, 0}), IsNearly(Color::Green()));
    // Two more readings, one for each mesh when it was first drawn: the file's bytes are not kept
    // from the first load.
    EXPECT_EQ(file.reads, 3);
    EXPECT_FALSE(lamp->IsInFile());
    EXPECT_TRUE(lamp->IsOnDeviceOnly());

    for (const auto& [mesh, shape] : {std::pair{lamp, &lampShape}, {skin, &skinShape}}) {
        const MeshData& back = mesh->Data();
        EXPECT_EQ(back.positions, shape->positions);
        EXPECT_EQ(back.normals, shape->normals);
        EXPECT_EQ(back.uvs, shape->uvs);
        EXPECT_EQ(back.colors, shape->colors);
        EXPECT_EQ(back.subMeshes, shape->subMeshes);
        ASSERT_EQ(back.skin.size(), shape->skin.size());
        for (size_t i = 0; i < back.skin.size(); ++i) {
            EXPECT_EQ(back.skin[i].bones, shape->skin[i].bones);
            EXPECT_EQ(back.skin[i].weights, shape->skin[i].weights);
        }
    }
    // Reading the meshes back did not go to the file again; the device and what was kept in memory
    // were enough.
    EXPECT_EQ(file.reads, 3);

    // Read before it is drawn, it comes from the file once and is kept; a file gone by then costs an error line, and
    // the mesh is empty.
    Resources::Store().Mount(std::make_unique<ModelFile>("Again.glb", bytes));
    const Ref<Mesh> again = Resources::Load<Mesh>("Again#Lamp");
    ASSERT_TRUE(again->IsInFile());
    EXPECT_EQ(again->Data().positions, lampShape.positions);
    EXPECT_FALSE(again->IsInFile());
    EXPECT_EQ(again->Edit().positions, lampShape.positions);
    auto gone = std::make_unique<ModelFile>("Gone.glb", bytes);
    ModelFile& goneFile = *gone;
    Resources::Store().Mount(std::move(gone));
    const Ref<Mesh> lost = Resources::Load<Mesh>("Gone#Lamp");
    // The mesh was loaded while the file was still there, so it is the later reading that fails.
    goneFile.isGone = true;
    EXPECT_TRUE(lost->Data().positions.empty());
    ExpectErrors({"The mesh's file can no longer be read"});
}

// The device has the picture, so only its file stays in memory; yet its pixels can still be read and changed.
TEST_F(Drawing, APictureFromAFileCanBeReadAndChangedAfterItIsDrawn)
{
    const Image red(2, 2, Color::Red());
    AddFile("Picture.png", red.EncodePng());
    const Ref<Texture> texture = Resources::Load<Texture>("Picture");
    const Ref<Material> material = Paint(Color::White());
    material->SetMainTexture(texture);
    AddQuad(material);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
    // The pixels are asked for after drawing, when they have to be decoded from the file again.
    EXPECT_EQ(texture->Pixels().pixels, red.pixels);

    for (const int x : {0, 1}) {
        for (const int y : {0, 1})
            texture->SetPixel(x, y, Color::Green());
    }
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green()));
    // The second look shows that the change outlasts the frame that sent it up and that the old
    // file does not come back.
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green()));
    EXPECT_EQ(texture->GetPixel(1, 1), Color::Green());
}

TEST_F(Drawing, ALargePictureIsReadFromTheCacheAtTheNextDecodeAndReplacesItsEarlierVersions)
{
    Image picture(512, 512, Color::Red());
    AddFile("Big.png", picture.EncodePng());
    const Ref<Material> material = Paint(Color::White());
    material->SetMainTexture(Resources::Load<Texture>("Big"));
    AddQuad(material);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));

    Files& files = Host::Get<Files>();
    const std::string folder = files.CacheFolder() + "/pictures";
    const std::vector<std::string> cached = files.List(folder);
    ASSERT_EQ(cached.size(), 1u);
    const Image green(512, 512, Color::Green());
    // The cached pixels are replaced by green ones under the same name. The picture decoded next
    // is still red in its file, so green on the screen proves that it came from the cache.
    files.Write(folder + "/" + cached[0],
                std::string_view(reinterpret_cast<const char*>(green.pixels.data()), green.pixels.size() * 4));
    const Ref<Texture> again = Texture::DecodeLater(picture.EncodePng());
    again->SetName("Big");
    material->SetMainTexture(again);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Green()));

    // One changed pixel makes it another version. The green cache file must not be taken for it,
    // and it has to go when the new version is stored.
    picture.At(0, 0) = Color::Blue();
    const Ref<Texture> changed = Texture::DecodeLater(picture.EncodePng());
    changed->SetName("Big");
    material->SetMainTexture(changed);
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
    EXPECT_EQ(files.List(folder).size(), 1u);
    EXPECT_NE(files.List(folder)[0], cached[0]);
}

// "Big-2" is not an earlier "Big": each keeps its cached pixels. Brought up over frames, a band at a time, from the
// cache, a picture shows all of its rows once the frames are done, and one drawn before then shows them all at once.
TEST_F(Drawing, ALargePictureGoesUpOverFramesFromTheCacheBesideOnesNamedLikeIt)
{
    Image picture(512, 512, Color::Red());
    // The first rows are the lowest, so blue belongs at the bottom; a band put at the wrong height
    // would show.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 512; ++x)
            picture.At(x, y) = Color::Blue();
    }
    const Ref<Material> material = Paint(Color::White());
    AddQuad(material, kZero, Vec3(4));
    for (const std::string name : {"Big-2", "Big"}) {
        AddFile(name + ".png", picture.EncodePng());
        material->SetMainTexture(Resources::Load<Texture>(name));
        RunFrames();
    }
    Files& files = Host::Get<Files>();
    const std::string folder = files.CacheFolder() + "/pictures";
    ASSERT_EQ(files.List(folder).size(), 2u);

    material->SetMainTexture(Texture::White());
    for (const bool waits : {true, false}) {
        const Ref<Texture> texture = Texture::DecodeLater(picture.EncodePng());
        texture->SetName("Big-2");
        // 512 rows at 200 a frame take three frames, the last with the 112 that remain.
        Graphics::UploadOverFrames(texture, 200);
        if (waits) {
            RunFrames(1);
            EXPECT_TRUE(texture->IsOnDevice());
            // On the device but not yet whole: one frame has passed, and rows are still missing.
            EXPECT_FALSE(texture->UploadAhead(200));
            RunFrames(2);
            EXPECT_TRUE(texture->UploadAhead(200));
        }
        // Without the wait, the picture is drawn before any frame has worked on it, and the
        // missing rows must go up in that same frame.
        material->SetMainTexture(texture);
        EXPECT_THAT(ColorAt({0, -1, 0}), IsNearly(Color::Blue())) << waits;
        EXPECT_THAT(ColorAt({0, 1, 0}), IsNearly(Color::Red())) << waits;
    }
    EXPECT_EQ(files.List(folder).size(), 2u);
}

// A picture let go while it goes up stays off the device over the frames after, and comes back whole when asked again.
TEST_F(Drawing, APictureLetGoWhileItGoesUpStaysOffTheDevice)
{
    Image picture(256, 256, Color::Red());
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 256; ++x)
            picture.At(x, y) = Color::Blue();
    }
    const Ref<Texture> texture = Texture::DecodeLater(picture.EncodePng());
    Graphics::UploadOverFrames(texture, 32);
    RunFrames(2);
    ASSERT_TRUE(texture->IsOnDevice());
    // Called before the release, so that no band still waiting puts the picture back on the
    // device.
    Graphics::CancelUpload(texture);
    texture->ReleaseFromDevice();
    // 256 rows at 32 a frame need eight frames, so an upload still going on would have shown
    // itself by now.
    RunFrames(8);
    EXPECT_FALSE(texture->IsOnDevice()) << "the upload went on after the picture was let go";

    Graphics::UploadOverFrames(texture, 32);
    RunFrames(9);
    EXPECT_TRUE(texture->UploadAhead(32));
    const Ref<Material> material = Paint(Color::White());
    AddQuad(material, kZero, Vec3(4));
    material->SetMainTexture(texture);
    EXPECT_THAT(ColorAt({0, -1, 0}), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({0, 1, 0}), IsNearly(Color::Red()));
}

// The host's files, noting how much of the heap is in use whenever one is written.
class HeapAtWrites final : public Files {
public:
    // Takes the files that the host has at that moment, so it must be made before it is provided
    // in their place; otherwise it would forward to itself.
    HeapAtWrites() : m_Files(Host::Get<Files>()) {}

    static size_t HeapInUse()
    {
        const struct mallinfo2 info = mallinfo2();
        // Small blocks are counted in the first number and large ones, which the allocator maps on
        // their own, in the second. A large picture's pixels would be missed without it.
        return info.uordblks + info.hblkhd;
    }

    std::optional<std::string> Read(const std::string& path) const override { return m_Files.Read(path); }
    std::optional<std::string> ReadPart(const std::string& path, size_t offset, size_t count) const override
    {
        return m_Files.ReadPart(path, offset, count);
    }
    bool Write(const std::string& path, std::string_view bytes) override
    {
        // Noted before the write is passed on, while the caller still holds the pixels it is
        // writing.
        heapAtLastWrite = HeapInUse();
        return m_Files.Write(path, bytes);
    }
    bool Append(const std::string& path, std::string_view bytes) override { return m_Files.Append(path, bytes); }
    bool Remove(const std::string& path) override { return m_Files.Remove(path); }
    bool Exists(const std::string& path) const override { return m_Files.Exists(path); }
    std::vector<std::string> List(const std::string& folder) const override { return m_Files.List(folder); }
    const std::string& DataFolder() const override { return m_Files.DataFolder(); }
    const std::string& SaveFolder() const override { return m_Files.SaveFolder(); }
    const std::string& CacheFolder() const override { return m_Files.CacheFolder(); }

    size_t heapAtLastWrite = 0;

private:
    Files& m_Files;
};

// A large picture drawn or brought up for the first time goes from the decoder to the cache before the device has
// room for it, and up from there: its pixels never lie in memory twice at once. The picture is
// the same, its lowest rows at the bottom.
TEST_F(Drawing, ALargePictureNotYetCachedGoesUpThroughTheCacheWithOneCopyOfItsPixelsInMemory)
{
    Image picture(1024, 1024, Color::Red());
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 1024; ++x)
            picture.At(x, y) = Color::Blue();
    }
    const size_t pictureBytes = picture.pixels.size() * sizeof(Color32);
    const Ref<Material> material = Paint(Color::White());
    AddQuad(material, kZero, Vec3(4));
    // The renderer's own start is not the picture's.
    material->SetMainTexture(Texture::DecodeLater(Image(2, 2).EncodePng()));
    RunFrames();
    for (const bool overFrames : {false, true}) {
        HeapAtWrites files;
        const Host::Provision<Files> provision(files);
        // The second round would otherwise find the first one's pixels in the cache and write
        // nothing.
        for (const std::string& cached : files.List(files.CacheFolder() + "/pictures"))
            files.Remove(files.CacheFolder() + "/pictures/" + cached);
        const Ref<Texture> texture = Texture::DecodeLater(picture.EncodePng());
        texture->SetName("Huge");
        const size_t before = HeapAtWrites::HeapInUse();
        if (overFrames) {
            // 1024 rows at 300 a frame are done after four frames; the fifth is to spare.
            Graphics::UploadOverFrames(texture, 300);
            RunFrames(5);
        }
        material->SetMainTexture(texture);
        EXPECT_THAT(ColorAt({0, -1, 0}), IsNearly(Color::Blue())) << overFrames;
        EXPECT_THAT(ColorAt({0, 1, 0}), IsNearly(Color::Red())) << overFrames;
#ifndef __SANITIZE_ADDRESS__  // there the allocator keeps no count of the heap in use
        // Zero would mean that no file was written, and the comparison below would say nothing.
        ASSERT_GT(files.heapAtLastWrite, 0u) << overFrames;
        // The pixels take 4 MiB. The limit of 6 MiB leaves room for one copy and the decoder's
        // needs, but not for two copies, which would be 8 MiB.
        EXPECT_LT(files.heapAtLastWrite - before, pictureBytes * 3 / 2) << overFrames;
#else
        (void)before;
#endif
        const std::vector<std::string> cached = files.List(files.CacheFolder() + "/pictures");
        ASSERT_EQ(cached.size(), 1u);
        // The cache holds the bare pixels in the order of the picture's rows, without a header.
        EXPECT_EQ(files.Read(files.CacheFolder() + "/pictures/" + cached[0]),
                  std::string(reinterpret_cast<const char*>(picture.pixels.data()), pictureBytes));
        EXPECT_EQ(texture->Pixels().pixels, picture.pixels);
        material->SetMainTexture(Texture::White());
    }
}

TEST_F(Drawing, ACoverageTextureDrawsWhiteWithItsOpacityAndTakesLaterPastes)
{
    const Ref<CoverageTexture> texture = CreateAsset<CoverageTexture>(2, 2);
    texture->SetFilter(Texture::Filter::Point);
    texture->PasteCoverage(Image(1, 2, Color::Red()), 1, 0);
    // Pasted at (-2, 1), three by three, it covers just the texel (0, 1); the rest falls outside
    // and is cut off. Half opacity becomes 128 of 255.
    texture->PasteCoverage(Image(3, 3, Color::Red().WithAlpha(0.5f)), -2, 1);
    EXPECT_EQ(texture->CoverageAt(0, 1), 128);
    EXPECT_EQ(texture->CoverageAt(0, 0), 0);
    // Asking outside the texture gives 0.
    EXPECT_EQ(texture->CoverageAt(5, 5), 0);

    const Ref<Material> material = Paint(Color::Blue());
    material->SetMainTexture(texture);
    AddQuad(material, kZero, Vec3(4));
    // The pasted images were red, but only their opacity is kept, so the colour comes from the
    // material.
    EXPECT_THAT(ColorAt({1, -1, 0}), IsNearly(Color::Blue()));
    EXPECT_THAT(ColorAt({-1, -1, 0}), IsNearly(Color::Black()));
    // Pasted after the texture was drawn, so the change has to be sent to the device again.
    texture->PasteCoverage(Image(1, 1, Color::White()), 0, 0);
    EXPECT_THAT(ColorAt({-1, -1, 0}), IsNearly(Color::Blue()));
}

}  // namespace
}  // namespace engine
