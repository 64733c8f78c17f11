#pragma once

#include <span>
#include <string_view>

namespace engine {

// How much the picture may cost, as one of the levels "Fastest", "Fast", "Simple", "Good" (at first), "Beautiful" and
// "Fantastic".
class Quality {
public:
    // Which cameras get smooth edges. The world's are those before the first orthographic one.
    enum class AntiAliasing { None, World, Everything };

    static std::span<const std::string_view> Names();
    static int Level();
    // Takes the nearest level there is.
    static void SetLevel(int level);
    static AntiAliasing GetAntiAliasing();

    // A mesh that would be drawn smaller than about two pixels, divided by this, is left out.
    static float LodBias();
    static void SetLodBias(float bias);
};

}  // namespace engine
