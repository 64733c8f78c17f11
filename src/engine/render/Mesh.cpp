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

MeshData& Mesh::Edit()
{
    ++m_Version;
    m_Bounds.reset();
    return m_Shape;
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
    if (std::exchange(m_VersionOnDevice, m_Version) != m_Version && !m_OnDevice->Upload(m_Shape))
        Log::Error("The mesh has a triangle with a vertex that it lacks", this);
    return *m_OnDevice;
}

}  // namespace engine
