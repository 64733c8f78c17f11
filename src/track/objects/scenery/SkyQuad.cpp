/*
 * Builds a card mesh of stacked bands and colours its vertices from a gradient. Creation lays two
 * vertices on each row, and UpdateColors later fills the colours in that same order. After
 * SetGradient, OnFrame recolours the mesh every frame.
 */
#include "track/objects/scenery/SkyQuad.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

DESCRIBE(SkyQuad)
{
    FIELD(material);
    FIELD(gradient);
    FIELD(verticalSteps);
}

void SkyQuad::OnCreated()
{
    MeshData card;
    MeshData::Indices& triangles = card.subMeshes.emplace_back();
    for (int row = 0; row <= verticalSteps; ++row) {
        for (const float u : {0.f, 1.f}) {
            card.positions.emplace_back(u - 0.5f, HeightOfRow(row) - 0.5f, 0);
            card.uvs.emplace_back(u, HeightOfRow(row));
        }
        // Row 0 has no band beneath it. Row 1 has left = 2, giving triangles 0, 3, 1 and 0, 2, 3.
        if (const uint32_t left = 2 * row; row > 0)
            triangles.insert(triangles.end(), {left - 2, left + 1, left - 1, left - 2, left, left + 1});
    }
    card.RecalculateNormals();
    m_Mesh = CreateAsset<Mesh>(std::move(card));
    // Writes into m_Mesh, so the mesh has to exist by now.
    UpdateColors();

    const Ref<MeshRenderer> renderer = GetObject().GetOrAddComponent<MeshRenderer>();
    renderer->SetSharedMesh(m_Mesh);
    renderer->SetSharedMaterial(material);
}

void SkyQuad::OnDestroyed()
{
    // The mesh was created by this component, which therefore has to release it.
    Destroy(m_Mesh);
}

void SkyQuad::SetGradient(Gradient pGradient)
{
    gradient = std::move(pGradient);
    m_UpdateColoursPending = true;
}

void SkyQuad::OnFrame()
{
    if (m_UpdateColoursPending)
        UpdateColors();
}

void SkyQuad::UpdateColors()
{
    std::vector<Color32>& colors = m_Mesh->Edit().colors;
    colors.clear();
    // Two colours a row must match the vertex count: 32 steps make 33 rows and 66 vertices, so
    // verticalSteps must not change after creation.
    for (int row = 0; row <= verticalSteps; ++row)
        colors.insert(colors.end(), 2, Color32(gradient.Evaluate(HeightOfRow(row))));
}

}  // namespace grumm
