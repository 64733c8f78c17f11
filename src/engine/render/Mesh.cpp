/*
 * Keeps a mesh's geometry in memory only while it is needed there. OnDevice uploads it and then,
 * unless Data or Edit has been called, drops the memory copy; these two bring it back through
 * BringBack, from the file if a reader is waiting, or else from the device. Counts and bounds are
 * noted before the geometry goes, so they can be asked for without fetching it.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/render/gl/MeshBuffers.h"

namespace engine {

DESCRIBE(Mesh)
{
    FIELD(m_Shape);
}

Mesh::Mesh(MeshData shape) : m_Shape(std::move(shape)) {}

Mesh::~Mesh() = default;

void Mesh::ReadAgainWhenNeeded(Reader read)
{
    if (!read || IsAway() || m_IsRead)
        return;
    Forget();
    m_Read = std::move(read);
}

const MeshData& Mesh::Data() const
{
    m_IsRead = true;
    BringBack();
    return m_Shape;
}

MeshData& Mesh::Edit()
{
    m_IsRead = true;
    BringBack();
    // The version is what makes OnDevice upload again, so changes made through the reference after
    // that upload need another call to Edit.
    ++m_Version;
    m_Bounds.reset();
    return m_Shape;
}

int Mesh::VertexCount() const
{
    return IsAway() ? m_Counts.vertices : static_cast<int>(m_Shape.positions.size());
}

int Mesh::SubMeshCount() const
{
    return IsAway() ? m_Counts.subMeshes : static_cast<int>(m_Shape.subMeshes.size());
}

bool Mesh::HasColors() const
{
    return IsAway() ? m_Counts.hasColors : !m_Shape.colors.empty();
}

const Bounds& Mesh::GetBounds() const
{
    if (!m_Bounds)
        m_Bounds = m_Shape.CalculateBounds();
    return *m_Bounds;
}

gl::MeshBuffers& Mesh::OnDevice()
{
    if (!m_OnDevice)
        m_OnDevice = std::make_unique<gl::MeshBuffers>();
    // Stores the current version and compares the one before it, so an unchanged mesh is uploaded
    // once. A mesh that is refused is not tried again until it is edited.
    if (std::exchange(m_VersionOnDevice, m_Version) != m_Version) {
        if (m_Read)
            ReadFromFile();
        if (!m_OnDevice->Upload(m_Shape))
            Log::Error("The mesh has a triangle with a vertex that it lacks", this);
        else if (!m_IsRead)
            LeaveOnDevice();
    }
    return *m_OnDevice;
}

// The bind poses stay, for the renderers read them every frame, and so do the bones and weights, which the device has
// only roughly; the bounds are worked out while they still can be.
void Mesh::LeaveOnDevice()
{
    Forget();
    // Raised only after Forget, which fills m_Counts through VertexCount and its like; for a mesh
    // already away, these would answer from m_Counts itself.
    m_IsOnDeviceOnly = true;
}

void Mesh::Forget()
{
    GetBounds();
    m_Counts = {.vertices = VertexCount(),
                .subMeshes = SubMeshCount(),
                .hasNormals = !m_Shape.normals.empty(),
                .hasUvs = !m_Shape.uvs.empty(),
                .hasColors = HasColors()};
    m_Shape = MeshData{.skin = std::move(m_Shape.skin), .bindPoses = std::move(m_Shape.bindPoses)};
}

void Mesh::BringBack() const
{
    // The file comes first, as a mesh with a waiting reader may never have been uploaded.
    if (m_Read)
        return ReadFromFile();
    if (!std::exchange(m_IsOnDeviceOnly, false))
        return;
    m_OnDevice->Download(m_Shape, m_Counts.hasNormals, m_Counts.hasUvs, m_Counts.hasColors);
}

// The bones, weights and bind poses are the file's already, and stay where the renderers found them.
void Mesh::ReadFromFile() const
{
    std::optional<MeshData> shape = std::exchange(m_Read, nullptr)();
    if (!shape) {
        Log::Error("The mesh's file can no longer be read", this);
        return;
    }
    m_Shape.positions = std::move(shape->positions);
    m_Shape.normals = std::move(shape->normals);
    m_Shape.uvs = std::move(shape->uvs);
    m_Shape.colors = std::move(shape->colors);
    m_Shape.subMeshes = std::move(shape->subMeshes);
}

}  // namespace engine
