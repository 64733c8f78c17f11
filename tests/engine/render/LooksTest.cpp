/*
 * Sets up small scenes and compares the colour seen at a world point with what the material,
 * particle, light or camera settings should give. Most tests ask ColorAt for single points; the
 * foliage and outline tests take a whole screenshot, and the gizmo test checks line segments
 * without looking at a picture. Inputs are kept plain, such as a white material or an even light,
 * so that one setting alone explains the expected colour.
 */
#include "engine/render/PictureTest.h"

#include "engine/render/Atmosphere.h"
#include "engine/render/DebugLines.h"
#include "engine/render/effects/ParticleSystem.h"

namespace engine {
namespace {

class Looks : public PictureTest {
protected:
    // One red particle, a metre wide, that stays at the origin until it is given a velocity.
    Ref<ParticleSystem> AddParticle(const std::string& fields)
    {
        // With no rate and no speed, the one particle from Emit is all there is. The caller's
        // fields are added to the same list. The material set below is white, so the red that is
        // seen comes from the particle.
        const auto system = SpawnWith<ParticleSystem>(
            "{m_Rate: 0, m_Speed: 0, m_Size: 1, m_Lifetime: 100, m_Color: '#ff0000', " + fields + "}");
        system->SetSharedMaterial(Paint(Color::White(), Shader::Transparent));
        system->Emit(1);
        return system;
    }
};

TEST_F(Looks, AStretchedParticleLiesAlongItsMotion)
{
    // A speed of 0.1 times a stretch of 20 is 2 m. Unstretched, the particle would reach 0.5 m
    // from its centre, so red at 1.2 m proves the stretch, and black 0.8 m above proves that it
    // did not widen.
    AddParticle("m_Facing: Stretched, m_Stretch: 20")->Particles()[0].velocity = {0.1f, 0, 0};
    EXPECT_THAT(ColorAt({-1.2f, 0, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({0, 0.8f, 0}), IsNearly(Color::Black()));
}

TEST_F(Looks, AFlatParticleLiesOnTheGround)
{
    AddParticle("m_Facing: Flat");
    // Seen from the front the particle is edge on, so the background shows 0.3 m above it. From
    // overhead, a point 0.3 m off on both axes lies within its half metre.
    EXPECT_THAT(ColorAt({0, 0.3f, 0}), IsNearly(Color::Black()));
    camera->GetTransform().SetPositionAndRotation({0, 2, 0}, FromEuler({90, 0, 0}));
    EXPECT_THAT(ColorAt({0.3f, 0, 0.3f}), IsNearly(Color::Red()));
}

TEST_F(Looks, AMeshParticleTakesItsColour)
{
    AddParticle("m_Mesh: 'Render/Arm#Lamp'");
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
}

TEST_F(Looks, ASheetPlaysFromItsTopLeftOverAParticlesLife)
{
    const auto sheet = CreateAsset<Texture>(2, 2, Color::Black());
    // Without blending between neighbours, a cell of the sheet shows one flat colour.
    sheet->SetFilter(Texture::Filter::Point);
    // Row 1 is the top one, so this is the first cell and (1, 0) is the last.
    sheet->SetPixel(0, 1, Color::White());
    sheet->SetPixel(1, 0, Color(0.5f, 0.5f, 0.5f));
    const auto system = AddParticle("m_Frames: [2, 2]");
    system->SharedMaterial()->SetMainTexture(sheet);

    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
    // 90 of 100 seconds is 0.9 of the life, and 0.9 * 4 cells = 3.6, which is cell 3, the last
    // one. Its half grey times the particle's red gives (0.5, 0, 0).
    system->Particles()[0].age = 90;
    EXPECT_THAT(ColorAt(kZero), IsNearly(Color(0.5f, 0, 0)));
}

TEST_F(Looks, GizmoShapesLieOnWhatTheyOutline)
{
    DebugLines::SetShown(true);
    DebugLines::WireSphere(kUp, 2);
    const size_t sphereSegments = DebugLines::Segments().size();
    ASSERT_GT(sphereSegments, 0u);
    for (const DebugLines::Segment& segment : DebugLines::Segments())
        EXPECT_NEAR(Distance(segment.to, kUp), 2, 0.001);

    DebugLines::WireBox(Bounds(kZero, Vec3(3)));
    // Segments pile up in one list, so skipping the sphere's count leaves the box's edges alone.
    const auto edges = DebugLines::Segments().subspan(sphereSegments);
    EXPECT_EQ(edges.size(), 12u);
    for (const DebugLines::Segment& edge : edges)
        EXPECT_FLOAT_EQ(Distance(edge.from, edge.to), 3);
}

TEST_F(Looks, AReflectiveSurfaceMirrorsItsCube)
{
    // The surface's own colour is black, so the green can come from nothing but the cube texture.
    const Ref<Material> mirror = Paint(Color::Black(), Shader::Reflective);
    mirror->SetTexture("_Cube", CreateAsset<Texture>(1, 1, Color::Green()));
    AddQuad(mirror);
    const Color seen = ColorAt(kZero);
    EXPECT_GT(seen.g, seen.r + 0.1f);
}

// The eye's fill lifts a face that turns up towards the eye close by, and leaves a wall that faces it, and the same
// face beyond the fill's reach, as the daylight alone shows them.
TEST_F(Looks, TheEyesFillLiftsOnlyWhatTurnsUpTowardsItCloseBy)
{
    const Color grey(0.3f, 0.3f, 0.3f);
    // Sky and ground are the same grey and there is no sun or rim, so turning a face does not
    // change its daylight. A difference between the two readings below is then the fill's doing.
    Daylight light{.sun = Color::Black(), .sky = grey, .ground = grey, .rim = Color::Black()};
    // Tries one sense of rotation and takes the other if it would tip the face downwards, so the
    // test does not depend on which way a positive angle turns.
    const Quat upwards = (FromEuler({45, 0, 0}) * kBack).y > 0 ? FromEuler({45, 0, 0}) : FromEuler({-45, 0, 0});
    struct Case {
        const char* face;
        Quat turn;
        float depth;
        bool isLifted;
    };
    for (const Case& face :
         {Case{"turned up close by", upwards, 0, true}, Case{"a wall close by", kNoRotation, 0, false},
          Case{"turned up beyond its reach", upwards, 12, false}}) {
        const Ref<MeshRenderer> quad = AddQuad(Paint(Color::Grey(), Shader::Diffuse), {0, 0, face.depth}, Vec3(2));
        quad->GetTransform().SetRotation(face.turn);
        // The light carries over from the case before, where the fill was left on, so its reach
        // must go back to 0 before the unfilled reading.
        light.fillReach = 0;
        Atmosphere::SetDaylight(light);
        const Color unfilled = ColorAt({0, 0, face.depth});
        light.fill = Color::White();
        light.fillReach = 8;
        Atmosphere::SetDaylight(light);
        const Color filled = ColorAt({0, 0, face.depth});
        if (face.isLifted)
            EXPECT_GT(filled.r, unfilled.r + 0.1f) << face.face;
        else
            EXPECT_THAT(filled, IsNearly(unfilled)) << face.face;
        // A quad left standing would cover the deeper one of a later case.
        DestroyNow(quad->GetObject());
    }
}

TEST_F(Looks, GlassAndAddedLightLetTheBackgroundThrough)
{
    camera->SetBackgroundColor(Color::Blue());
    // Half-transparent black halves the blue behind it, while the additive red adds to the blue
    // and leaves it whole.
    AddQuad(Paint(Color::Black().WithAlpha(0.5f), Shader::Glass), kLeft);
    AddQuad(Paint(Color::Red(), Shader::UIAdditive), kRight);
    EXPECT_THAT(ColorAt(kLeft), IsNearly(Color(0, 0, 0.5f)));
    EXPECT_THAT(ColorAt(kRight), IsNearly(Color(1, 0, 1)));
}

TEST_F(Looks, FoliageSwaysInTheWind)
{
    const Ref<Material> leaves = Paint(Color::White(), Shader::Foliage);
    AddQuad(leaves, kZero, Vec3(3));
    ShaderGlobals::Values().SetVector("WindDisplacement", {4, 0, 0, 0});
    RunFrames();
    const Image before = Graphics::Screenshot();
    RunFrames(30);
    EXPECT_FALSE(Graphics::Screenshot().pixels == before.pixels);
}

// A hull's width is in metres, as its material says, but up to the camera's widest outline: close up it stays a thin
// line on the screen rather than growing into a band, at 540x960 no wider than 7 pixels.
TEST_F(Looks, AnOutlineIsAThinLineCloseUpAndKeepsItsWidthFarOff)
{
    host.display.width = 540;
    host.display.height = 960;
    camera->SetFieldOfView(60);
    camera->SetBackgroundColor(Color::Blue());
    const Ref<Material> inked = Paint(Color::White(), Shader::Outline);
    inked->SetColor("_OutlineColor", Color::Black());
    const Ref<MeshRenderer> ball = AddQuad(inked);
    ball->SetSharedMesh(CreateAsset<Mesh>(MeshData::Sphere(24)));

    // Pixels of ink on the row through the ball's middle, from its left edge in.
    const auto inkAcross = [&] {
        RunFrames();
        const Image shot = Graphics::Screenshot();
        const int row = RoundToInt(camera->WorldToScreenPoint(ball->GetTransform().Position()).y);
        int ink = 0;
        bool isInside = false;
        for (int column = 0; column < shot.width / 2; ++column) {
            const Color32 pixel = shot.pixels[size_t(row) * shot.width + column];
            // Ink is near black in all channels. The outer edge may blend ink with blue: such a
            // pixel marks the start through its weaker blue but is not counted. The first pixel
            // with clear red is the white ball, where the count ends.
            const bool isInk = std::max({pixel.r, pixel.g, pixel.b}) < 40;
            isInside = isInside || pixel.b < 200 || pixel.r > 40;
            if (isInside && !isInk && pixel.r > 40)
                break;
            ink += isInk;
        }
        return ink;
    };
    struct Case {
        float widest;    // the camera's
        float outline;   // 12 is 0.24 m
        float distance;  // from the camera, in metres
        float scale;
        int fewest, most;
    };
    // Close up 0.24 m is 50 pixels wide; far off a 0.08 m hull is 3.3 pixels.
    const Case cases[] = {
        {0.007f, 12, 4, 1, 4, 8}, {0.007f, 12, 5, 2, 4, 8}, {0.007f, 4, 20, 2, 2, 5}, {0, 12, 4, 1, 44, 56}};
    // With a 60 degree view 960 pixels high, a metre at 4 m covers 480 / (4 * tan 30) = 208
    // pixels, so 0.24 m covers 50. A widest outline of 0 sets no limit, as the last case shows. In
    // the third case the ball has scale 2 but the hull must not double with it: 6.7 pixels would
    // be over the 5 allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a hull of " << c.outline << " at " << c.distance << " m, widest "
                                        << c.widest);
        camera->SetWidestOutline(c.widest);
        inked->SetFloat("_Outline", c.outline);
        ball->GetTransform().SetLocalPose(camera->GetTransform().Position() + Vec3(0, 0, c.distance), kNoRotation,
                                          Vec3(c.scale));
        const int ink = inkAcross();
        EXPECT_GE(ink, c.fewest);
        EXPECT_LE(ink, c.most);
    }
}

}  // namespace
}  // namespace engine
