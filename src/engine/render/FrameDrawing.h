#pragma once

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"

namespace engine {

class Frustum;

namespace gl {
class Device;
}

// Takes each camera through culling and, where the host has a surface, on to the graphics device. It stands behind
// Graphics and Camera::Render, which are the ways in.
class FrameDrawing {
public:
    struct LooseMesh {
        Ref<Mesh> mesh;
        Mat4 localToWorld;
        Ref<Material> material;
        int layer;
        int subMesh;
    };

    static FrameDrawing& Current();

    FrameDrawing();
    ~FrameDrawing();

    void DrawFrame();
    void RenderNow(Camera& camera);
    void WarmUp();
    void WarmUpOverFrames(int materialsAFrame);
    // The next warm-up, or the end of this frame if the last one is over, readies the soft clips.
    void ExpectSoftClips();
    void UploadOverFrames(Texture& texture, int rowsAFrame);
    void CancelUpload(const Texture& texture);
    Image Screenshot();

    std::vector<LooseMesh> m_LooseMeshes;
    Event<Painter&> m_Overlay;
    bool m_IsScreenSkipped = false;
    RenderStats m_LastStats;

private:
    gl::Device& Device();
    bool DrawsScreen() const;
    bool DrawsToScreen(const Camera& camera) const;
    void DrawCamera(Camera& camera);
    void Gather(Camera& camera, const Frustum& frustum);
    void GatherLooseMesh(const LooseMesh& loose);
    void GatherDebugLines(const Camera& camera);
    void WarmUp(std::span<Material* const> materials);
    void WarmUpSome();
    void UploadSome();

    DrawList m_List;
    std::unique_ptr<gl::Device> m_Device;
    bool m_IsOnDevice = false;
    // While the frame is drawn: the depth of the highest camera that covers the screen.
    std::optional<float> m_CoverDepth;
    // The last first. Not Refs, which would keep them from being released.
    std::vector<std::pair<Material*, Handle>> m_ToWarmUp;
    int m_WarmUpsAFrame = 0;
    bool m_ExpectsSoftClips = false;
    bool m_HasWarmedSoftClips = false;
    struct Upload {
        Texture* texture;  // not a Ref, which would keep it from being released
        Handle handle;
        int rowsAFrame;
    };
    std::vector<Upload> m_Uploads;  // the next first
};

}  // namespace engine
