/*
 * Holds the quality level and the LOD bias as two independent settings, clamped as they are set so
 * that readers need no checks.
 */
#include "engine/render/Quality.h"

#include "engine/core/Static.h"
#include "engine/math/Math.h"

namespace engine {
namespace {

using enum Quality::AntiAliasing;

constexpr std::array<std::string_view, 6> kNames{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
// By level, in step with kNames: 0 to 2 smooth nothing, 3 and 4 the world, 5 everything.
constexpr std::array<Quality::AntiAliasing, kNames.size()> kAntiAliasing{None, None, None, World, World, Everything};
// Sizes are divided by the bias, so it must stay above zero.
constexpr float kLeastLodBias = 0.1f;

Static<int> s_Level{3};
Static<float> s_LodBias{1.0f};

}  // namespace

std::span<const std::string_view> Quality::Names()
{
    return kNames;
}

int Quality::Level()
{
    return *s_Level;
}

// The clamp also keeps the table lookup in range: 9 becomes 5, and -1 becomes 0.
void Quality::SetLevel(int level)
{
    *s_Level = Clamp(level, 0, int(kNames.size()) - 1);
}

Quality::AntiAliasing Quality::GetAntiAliasing()
{
    return kAntiAliasing[*s_Level];
}

float Quality::LodBias()
{
    return *s_LodBias;
}

void Quality::SetLodBias(float bias)
{
    *s_LodBias = std::max(kLeastLodBias, bias);
}

}  // namespace engine
