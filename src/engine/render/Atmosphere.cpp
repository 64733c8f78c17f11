/*
 * Keeps the look of the world in two places: the daylight lives in a static record here, while
 * both fogs and the bend are read from and written to the shader globals, with no copy beside
 * them. One pair of helpers serves both fogs, given the set of names to use. A change made to
 * those globals by name therefore shows in the next read here.
 */
#include "engine/render/Atmosphere.h"

#include "engine/Engine.h"
#include "engine/render/ShaderValues.h"

namespace engine {

DESCRIBE(Daylight)
{
    FIELD(towardsSun);
    FIELD(sun);
    FIELD(sky);
    FIELD(ground);
    FIELD(rim);
    FIELD(fill);
    FIELD(fillReach);
}

namespace {

struct FogNames {
    std::string_view color, density, start, end;
};

constexpr FogNames kNearFog{"_FogColor", "_FogDensity", "_FogStart", "_FogEnd"};
constexpr FogNames kFarFog{"GCW_FOG2_COLOR", "GCW_FOG2_DENSITY", "GCW_FOG2_START", "GCW_FOG2_END"};
constexpr std::string_view kFogKeyword = "FOG";
constexpr std::string_view kBend = "_Bend_GLOBAL";  // both sizes, the bias and the vertical offset
constexpr std::string_view kSidewaysOffset = "_Camera_Bend_Offset_GLOBAL2";

Static<Daylight> s_Daylight;

Fog ReadFog(const FogNames& names)
{
    const ShaderValues& globals = ShaderGlobals::Values();
    // The values stand in the order of Fog's members, which they fill by position.
    return {globals.GetColor(names.color, Color::White()), globals.GetFloat(names.density),
            globals.GetFloat(names.start), globals.GetFloat(names.end)};
}

void WriteFog(const FogNames& names, const Fog& fog)
{
    ShaderValues& globals = ShaderGlobals::Values();
    globals.SetColor(names.color, fog.color);
    globals.SetFloat(names.density, fog.density);
    globals.SetFloat(names.start, fog.start);
    globals.SetFloat(names.end, fog.end);
}

}  // namespace

Bounds Bend::Cover(const Bounds& bounds, Vec3 camera) const
{
    // The shift grows with depth on either side of the camera, so the far end of the box has the
    // largest. Moving the centre by half of it and widening by the same half spans all from unbent
    // to fully bent: a shift of 10 m moves the centre by 5 and adds 5 to the extents.
    const Vec2 halfShift = ShiftAt(std::abs(bounds.center.z - camera.z) + bounds.extents.z) * 0.5f;
    Bounds covered = bounds;
    covered.center += Vec3(halfShift, 0);
    covered.extents += Vec3(glm::abs(halfShift), 0);
    return covered;
}

Daylight Atmosphere::GetDaylight()
{
    return *s_Daylight;
}

void Atmosphere::SetDaylight(const Daylight& light)
{
    *s_Daylight = light;
}

Fog Atmosphere::GetFog()
{
    return ReadFog(kNearFog);
}

void Atmosphere::SetFog(const Fog& fog)
{
    WriteFog(kNearFog, fog);
}

bool Atmosphere::IsFogEnabled()
{
    return ShaderGlobals::IsKeywordEnabled(kFogKeyword);
}

void Atmosphere::SetFogEnabled(bool enabled)
{
    ShaderGlobals::SetKeyword(kFogKeyword, enabled);
}

Fog Atmosphere::GetFarFog()
{
    return ReadFog(kFarFog);
}

void Atmosphere::SetFarFog(const Fog& fog)
{
    WriteFog(kFarFog, fog);
}

Bend Atmosphere::GetBend()
{
    const Vec4 bend = ShaderGlobals::Values().GetVector(kBend);
    // The bias in z counts for both directions: a bias of 20, a vertical offset of 5 and a
    // sideways offset of 0 start the bend at 20 m sideways and 25 m upwards.
    return {.size = Vec2(bend), .start = Vec2(ShaderGlobals::Values().GetFloat(kSidewaysOffset), bend.w) + bend.z};
}

void Atmosphere::SetBend(Vec2 size, float bias, float verticalOffset)
{
    ShaderGlobals::Values().SetVector(kBend, {size, bias, verticalOffset});
}

}  // namespace engine
