/*
 * Draws one camera's sorted list in instanced calls. Begin sorts the list and sends the view, the
 * poses and the loose quads to the device; DrawUpTo then walks the sorted turns, and can be called
 * several times with rising queues, as m_Next keeps the place between calls. Each run of equal
 * items is drawn together, unless its mesh has clusters and a copy would leave out enough
 * triangles to earn a call of its own. The device is set up again only when the next item needs
 * something else.
 */
#include "engine/render/gl/ScenePass.h"

#include "engine/core/Scratch.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/Attributes.h"
#include "engine/render/gl/SceneProgram.h"

namespace engine::gl {
namespace {

Context::DepthUse DepthUseOf(Shader shader)
{
    using enum Context::DepthUse;
    if (TraitsOf(shader).isFlat)
        return None;
    // The sky is tested but not written, like what is blended, so it hides nothing drawn after it.
    return TraitsOf(shader).blend == ShaderTraits::Blend::Solid && shader != Shader::Sky ? TestAndWrite : Test;
}

// Of a hull only the far side is drawn, which shows round the edges of the thing inside it.
Context::Faces FacesOf(const DrawList::Item& item, bool isHull)
{
    using enum Context::Faces;
    if (!isHull && (item.material->IsTwoSided() || !item.mesh))
        return Both;
    // A mirrored pose turns the winding round, and so does asking for the far side; a mirrored
    // hull does both, which cancel out, and is Clockwise like a plain item.
    return item.isMirrored != isHull ? CounterClockwise : Clockwise;
}

// Faces are compared as for things, not hulls, since m_Prepared never points at a hull.
bool NeedsSameSetUp(const DrawList::Item& a, const DrawList::Item& b)
{
    return a.material == b.material && a.bones == b.bones && FacesOf(a, false) == FacesOf(b, false);
}

}  // namespace

void ScenePass::Begin(const Camera& camera, DrawList& list)
{
    m_List = &list;
    m_Turns = list.Sort();
    m_Next = 0;
    if (m_Turns.empty())
        return;

    const ViewBlock view(camera);
    m_Seen.viewProjection = view.viewProjection;
    m_Seen.bend = view.bend;
    m_Seen.isOrthographic = camera.IsOrthographic();
    Fill<ViewBlock>(GL_UNIFORM_BUFFER, m_View.Get(), {&view, 1});
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_View.Get());

    // The poses are stored in the sorted order, so an index into m_Turns is also the index of its
    // instance in the buffer. Every Bind below relies on that.
    Scratch<DrawList::Instance> instances;
    for (const DrawList::Turn& turn : m_Turns)
        instances.push_back(list.ItemAt(turn).instance);
    Fill<DrawList::Instance>(GL_ARRAY_BUFFER, m_Instances.Get(), instances);
    if (!list.LooseQuads().positions.empty())
        m_LooseQuads.Upload(list.LooseQuads());
}

void ScenePass::DrawUpTo(int queue)
{
    // The first item of each call sets the device up afresh, as the pointer may belong to an
    // earlier list and the device may have been used for something else since.
    m_Prepared = nullptr;
    while (m_Next < m_Turns.size()) {
        const DrawList::Item& item = m_List->ItemAt(m_Turns[m_Next]);
        // Stopping at the first item of a later queue is enough only because the list is sorted by
        // queue. m_Next stays on that item, where the next call goes on.
        if (item.material->Queue() >= queue)
            return;
        const size_t copies = CountCopies();
        DrawCopies(item, copies, false);
        if (item.material->GetShader() == Shader::Outline && item.material->GetLook().outline > 0)
            DrawCopies(item, copies, true);
        // Moved on only after both the things and their hulls are drawn, since DrawCopies and
        // DrawSeen take m_Next as the run's first instance.
        m_Next += copies;
    }
}

size_t ScenePass::CountCopies() const
{
    // The run holds at least its first item, so DrawUpTo always moves forward.
    const DrawList::Item& first = m_List->ItemAt(m_Turns[m_Next]);
    size_t end = m_Next + 1;
    while (end < m_Turns.size() && m_List->ItemAt(m_Turns[end]).IsCopyOf(first))
        ++end;
    return end - m_Next;
}

void ScenePass::DrawCopies(const DrawList::Item& item, size_t count, bool isHull)
{
    MeshBuffers& buffers = item.mesh ? item.mesh->OnDevice() : m_LooseQuads;
    const DrawList::Range indices = item.mesh ? buffers.IndicesOf(item.subMesh) : item.looseIndices;
    if (indices.count == 0)
        return;
    if (isHull || !m_Prepared || !NeedsSameSetUp(item, *m_Prepared))
        Prepare(item, isHull);
    // Comes after Prepare, as DrawSeen only binds buffers and draws. Hulls are always drawn whole:
    // clusters are chosen by the thing's own faces and unwidened shape.
    if (item.mesh && !isHull && CanLeaveOut(item, buffers))
        return DrawSeen(item, count, buffers);
    buffers.Bind(m_Instances.Get(), m_Next);
    m_Context.DrawIndexed(indices.first, indices.count, count);
}

bool ScenePass::CanLeaveOut(const DrawList::Item& item, const MeshBuffers& buffers)
{
    // The sky is drawn where it is wherever its mesh lies.
    if (buffers.ClustersOf(item.subMesh).IsEmpty() || item.bones.count > 0 || (FeaturesOf(*item.material) & kSky))
        return false;
    // What sways moves its vertices by more than its bounds tell.
    const std::array<Vec4, 6> values = ValuesOf(*item.material, false);
    if (values[4].x != 0)
        return false;
    const Context::Faces faces = FacesOf(item, false);
    // These places in the array are BEND and SWAY in the vertex shader; if ValuesOf moves them,
    // this has to follow.
    m_Seen.bendAmount = values[3].x;
    m_Seen.frontFacing = faces == Context::Faces::Both ? 0 : faces == Context::Faces::CounterClockwise ? 1 : -1;
    return true;
}

// Copies drawn whole are saved up until one is worth thinning out. Of 5 copies where only copy 2
// leaves out 64 triangles or more, 0 and 1 go in one call, 2 alone, then 3 and 4 together.
void ScenePass::DrawSeen(const DrawList::Item& item, size_t count, MeshBuffers& buffers)
{
    const MeshClusters& clusters = buffers.ClustersOf(item.subMesh);
    const DrawList::Range indices = buffers.IndicesOf(item.subMesh);
    Scratch<uint8_t> shows;
    size_t whole = 0;  // the first of the copies still to be drawn whole
    const auto drawWhole = [&](size_t end) {
        if (end == whole)
            return;
        buffers.Bind(m_Instances.Get(), m_Next + whole);
        m_Context.DrawIndexed(indices.first, indices.count, end - whole);
    };
    for (size_t copy = 0; copy < count; ++copy) {
        m_Seen.pose = m_List->ItemAt(m_Turns[m_Next + copy]).instance.pose;
        if (clusters.TriangleCount() - clusters.Choose(m_Seen, shows) < MeshClusters::kFewestLeftOut)
            continue;
        // Drawing the waiting copies first keeps the order of the list. It binds their first
        // instance, so this copy has to be bound after it.
        drawWhole(copy);
        buffers.Bind(m_Instances.Get(), m_Next + copy);
        if (!buffers.DrawChosen(item.subMesh, shows, m_SeenIndices, m_Context))
            m_Context.DrawIndexed(indices.first, indices.count, 1);
        whole = copy + 1;
    }
    drawWhole(count);
}

void ScenePass::Prepare(const DrawList::Item& item, bool isHull)
{
    const Material& material = *item.material;
    // A hull drops textures and reflections but keeps its bones, or it would not follow the pose
    // of the thing it rims.
    const uint32_t features = (isHull ? 0u : FeaturesOf(material)) | (item.bones.count > 0 ? kSkinned : 0u);
    const Program& program = m_Context.Use(kSceneProgram, features);
    program.SetValues(ValuesOf(material, isHull));
    if (features & kSkinned)
        program.SetBones(m_List->BonesOf(item));
    BindTextures(material, features);
    m_Context.SetPipeline(TraitsOf(material.GetShader()).blend, DepthUseOf(material.GetShader()),
                          FacesOf(item, isHull));
    // After a hull nothing counts as prepared, so the next item puts back its own program values
    // and faces.
    m_Prepared = isHull ? nullptr : &item;
}

void ScenePass::BindTextures(const Material& material, uint32_t features)
{
    const Material::Look& look = material.GetLook();
    if (features & kTextured)
        m_Context.Bind(0, *look.texture, {.repeats = true, .hasMipmaps = true});
    // Reflection and sky gradient share unit 1, which works because FeaturesOf never gives both.
    // It also sets each bit only where its texture exists, so the pointers can be followed here.
    if (features & (kReflecting | kSkyGradient))
        m_Context.Bind(1, features & kReflecting ? *look.reflected : *look.texture, {});
}

}  // namespace engine::gl
