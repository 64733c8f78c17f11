#pragma once

#include "engine/render/gl/Context.h"
#include "engine/render/gl/MeshBuffers.h"

namespace engine::gl {

// Draws a camera's list, each run of copies in one call but where a copy of a sub-mesh in clusters leaves out what it
// cannot show.
class ScenePass {
public:
    explicit ScenePass(Context& context) : m_Context(context) {}

    // The list must stay as it is until it has been drawn.
    void Begin(const Camera& camera, DrawList& list);
    // Whether the list holds anything to draw.
    bool HasWork() const { return !m_Turns.empty(); }
    // Draws on from where it left off, and stops before that queue.
    void DrawUpTo(int queue);

private:
    size_t CountCopies() const;
    void DrawCopies(const DrawList::Item& item, size_t count, bool isHull);
    // Sets up the view of the item's clusters but for the copy's pose; false where they cannot tell what shows.
    bool CanLeaveOut(const DrawList::Item& item, const MeshBuffers& buffers);
    // Draws each copy of a sub-mesh in clusters without those that cannot show, and those of which all may show
    // together.
    void DrawSeen(const DrawList::Item& item, size_t count, MeshBuffers& buffers);
    void Prepare(const DrawList::Item& item, bool isHull);
    void BindTextures(const Material& material, uint32_t features);

    Context& m_Context;
    Name<Kind::Buffer> m_View;
    Name<Kind::Buffer> m_Instances;
    MeshBuffers m_LooseQuads;
    MeshBuffers::SeenIndices m_SeenIndices;
    MeshClusters::View m_Seen;  // the camera's part of how a cluster is seen

    const DrawList* m_List = nullptr;
    std::span<const DrawList::Turn> m_Turns;
    size_t m_Next = 0;
    const DrawList::Item* m_Prepared = nullptr;  // whose material the device is set up for
};

}  // namespace engine::gl
