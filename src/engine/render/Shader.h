#pragma once

#include "engine/core/Enum.h"

namespace engine {

// The ways of drawing, authored by name and found with ParseEnum<Shader>("Diffuse"). Each multiplies the vertex colour
// by "_Color" and "_MainTex", and adds "_QWAddativeColor". The floats "_Bend" and "_Fog" (1 unless set) say how much of
// the world's bend and fogs a material takes.
//
//     Diffuse      solid, lit by sky, ground and sun
//     Foliage      as Diffuse, and sways in the wind the more the higher it stands ("_Sway", 1)
//     Reflective   as Diffuse, and mirrors "_Cube", the picture of a shiny ball ("_Reflection", 0.35)
//     Outline      as Diffuse, inside a line "_Outline" wide (1 is 2 cm) in "_OutlineColor"
//     Unlit        solid, in its own colours
//     Glass        see-through and lit
//     Transparent  see-through, in its own colours, from both sides
//     Additive     adds light, from both sides
//     Sky          fills the view behind all that is solid, while its object is in view, laid out by the mesh's UVs. A
//                  "_MainTex" one pixel wide is a gradient, spread as the far fog spreads its own
//     UI           see-through and over all that came before, never bent or fogged
//     UIGrey       as UI, drained of colour
//     UIAdditive   as UI, adding light
ENUM(Shader, Diffuse, Foliage, Reflective, Outline, Unlit, Glass, Transparent, Additive, Sky, UI, UIGrey, UIAdditive);

// A camera draws lower queues first: solids in any order, the see-through from back to front, then the 2D batches, and
// last what is in an overlay queue.
inline constexpr int kSolidQueue = 2000;
inline constexpr int kSkyQueue = 2500;
inline constexpr int kSeeThroughQueue = 3000;
inline constexpr int kOverlayQueue = 4000;

// What a shader does, taken apart.
struct ShaderTraits {
    enum class Blend { Solid, Over, Add };

    Blend blend = Blend::Solid;
    int queue = kSolidQueue;
    bool isLit = false;
    bool isTwoSided = false;
    bool isFlat = false;  // no depth test, bend or fog
};

const ShaderTraits& TraitsOf(Shader shader);

}  // namespace engine
