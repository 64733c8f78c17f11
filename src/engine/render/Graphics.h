#pragma once

#include "engine/core/Event.h"
#include "engine/render/Image.h"

namespace engine {

class Material;
class Mesh;
class Painter;
class Texture;

// What the last frame cost to draw.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int shadersCompiled = 0;
    // Times the device was handed the first part of a frame before its end.
    int handOvers = 0;
};

// The drawing of frames as a whole.
class Graphics {
public:
    // Whether the host has a surface.
    static bool IsAvailable();

    // Draws a mesh that has no renderer: for this frame's cameras that see the layer, or else for the first such camera
    // that is told to Render before then. A `subMesh` of -1 is all of them.
    static void DrawMesh(const Ref<Mesh>& mesh, const Mat4& localToWorld, const Ref<Material>& material, int layer,
                         int subMesh = -1);

    // Raised after the last camera of a frame that is really drawn, to take 2D batches in screen pixels.
    static Event<Painter&>& Overlay();

    // Readies the shaders of all loaded materials, and their textures and all meshes, so that play need not stop for
    // it.
    static void WarmUp();
    // As WarmUp, but for the shaders only, after the frames to come have been drawn, a few materials after each, so
    // that a screen can be shown first. Meshes go to the device when first drawn.
    static void WarmUpOverFrames(int materialsAFrame);
    // Says that 2D batches with soft clip edges are to be drawn, so that the warm-up readies them too. Each of its
    // shaders costs the software renderer a megabyte, which a game whose interface has none need not pay.
    static void ExpectSoftClips();

    // Brings a texture to the graphics device over the frames to come, so many rows after each, ahead of its first
    // drawing. One drawn before then takes the rest at once.
    static void UploadOverFrames(const Ref<Texture>& texture, int rowsAFrame);
    // Stops such an upload of a texture, where one is under way.
    static void CancelUpload(const Ref<Texture>& texture);

    // While set, frames do all but draw to the screen: for a driver that wants only a picture now and then.
    static void SetScreenSkipped(bool skipped);
    // The last frame that was drawn, opaque. It has no pixels when there is none.
    static Image Screenshot();
    static RenderStats Stats();
};

}  // namespace engine
