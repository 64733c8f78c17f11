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
        const auto system = SpawnWith<ParticleSystem>(
            "{m_Rate: 0, m_Speed: 0, m_Size: 1, m_Lifetime: 100, m_Color: '#ff0000', " + fields + "}");
        system->SetSharedMaterial(Paint(Color::White(), Shader::Transparent));
        system->Emit(1);
        return system;
    }
};

TEST_F(Looks, AStretchedParticleLiesAlongItsMotion)
{
    AddParticle("m_Facing: Stretched, m_Stretch: 20")->Particles()[0].velocity = {0.1f, 0, 0};
    EXPECT_THAT(ColorAt({-1.2f, 0, 0}), IsNearly(Color::Red()));
    EXPECT_THAT(ColorAt({0, 0.8f, 0}), IsNearly(Color::Black()));
}

TEST_F(Looks, AFlatParticleLiesOnTheGround)
{
    AddParticle("m_Facing: Flat");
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
    sheet->SetFilter(Texture::Filter::Point);
    sheet->SetPixel(0, 1, Color::White());
    sheet->SetPixel(1, 0, Color(0.5f, 0.5f, 0.5f));
    const auto system = AddParticle("m_Frames: [2, 2]");
    system->SharedMaterial()->SetMainTexture(sheet);

    EXPECT_THAT(ColorAt(kZero), IsNearly(Color::Red()));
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
    const auto edges = DebugLines::Segments().subspan(sphereSegments);
    EXPECT_EQ(edges.size(), 12u);
    for (const DebugLines::Segment& edge : edges)
        EXPECT_FLOAT_EQ(Distance(edge.from, edge.to), 3);
}

TEST_F(Looks, AReflectiveSurfaceMirrorsItsCube)
{
    const Ref<Material> mirror = Paint(Color::Black(), Shader::Reflective);
    mirror->SetTexture("_Cube", CreateAsset<Texture>(1, 1, Color::Green()));
    AddQuad(mirror);
    const Color seen = ColorAt(kZero);
    EXPECT_GT(seen.g, seen.r + 0.1f);
}

TEST_F(Looks, GlassAndAddedLightLetTheBackgroundThrough)
{
    camera->SetBackgroundColor(Color::Blue());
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

}  // namespace
}  // namespace engine
