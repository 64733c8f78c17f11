/*
 * Keeps the list of enabled renderers, which cameras and visibility checks go through, and the
 * materials of each one's slots. A material is shared until someone asks for the renderer's own,
 * which puts a copy in its slot. Visibility is only tracked once an event is first asked for.
 */
#include "engine/render/Renderer.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Visibility.h"

namespace engine {

DESCRIBE(Renderer)
{
    FIELD(m_Materials);
}

namespace {

Static<std::vector<Renderer*>> s_Enabled;

}  // namespace

std::span<Renderer* const> Renderer::All()
{
    return *s_Enabled;
}

void Renderer::OnActivated()
{
    m_Index = s_Enabled->size();
    s_Enabled->push_back(this);
}

// Removes in constant time by moving the last renderer into the gap: taking A from A, B, C leaves
// C, B. The moved one must learn its new index, or its own removal would hit the wrong entry. It
// also works when this is the last one.
void Renderer::OnDeactivated()
{
    Renderer* last = s_Enabled->back();
    last->m_Index = m_Index;
    (*s_Enabled)[m_Index] = last;
    s_Enabled->pop_back();
    if (m_Watch)
        Visibility::Announce(*this, false);
}

Ref<Material> Renderer::SharedMaterial(size_t slot) const
{
    return slot < m_Materials.size() ? m_Materials[slot] : nullptr;
}

void Renderer::SetSharedMaterial(const Ref<Material>& material, size_t slot)
{
    if (slot >= m_Materials.size())
        m_Materials.resize(slot + 1);
    m_Materials[slot] = material;
}

Ref<Material> Renderer::OwnMaterial(size_t slot)
{
    if (slot >= m_Copies.size())
        m_Copies.resize(slot + 1);
    // The slot counts as owned only while it still holds the copy made here. Once another material
    // is set, the next call copies that one. An empty slot gets a copy of the plain material.
    if (!m_Copies[slot] || m_Copies[slot] != SharedMaterial(slot)) {
        m_Copies[slot] = Instantiate(Ref(MaterialToDraw(slot)));
        SetSharedMaterial(m_Copies[slot], slot);
    }
    return m_Copies[slot];
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials()
{
    // At least one slot, so a renderer without materials gets a copy of the plain one.
    for (size_t slot = 0; slot < std::max<size_t>(m_Materials.size(), 1); ++slot)
        OwnMaterial(slot);
    return m_Materials;
}

Ref<Material> Renderer::PlainMaterial() const
{
    return Material::Plain(Shader::Diffuse);
}

Material& Renderer::MaterialToDraw(size_t slot) const
{
    return slot < m_Materials.size() && m_Materials[slot] ? *m_Materials[slot] : *PlainMaterial();
}

bool Renderer::IsVisible() const
{
    if (!IsActiveAndEnabled())
        return false;
    const Bounds bounds = WorldBounds();
    return std::ranges::any_of(Camera::All(), [&](const Camera* camera) {
        return camera->SeesLayer(GetObject().Layer()) && camera->GetFrustum().Sees(bounds);
    });
}

Renderer::Watch& Renderer::Watched()
{
    // Registers just once, on first use, so a renderer that nobody listens to is not tracked.
    if (!m_Watch) {
        m_Watch = std::make_unique<Watch>();
        Visibility::Watch(*this);
    }
    return *m_Watch;
}

}  // namespace engine
