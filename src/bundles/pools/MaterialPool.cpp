/*
 * Hands out materials from a list by moving a position forward, so taking them all back only
 * resets that position.
 */
#include "bundles/pools/MaterialPool.h"

#include "engine/render/Material.h"

namespace grumm {

void MaterialPool::SetSize(int size)
{
    // A negative size counts as 0, which empties the pool.
    for (; Size() > std::max(size, 0); m_Pool.pop_back())
        Destroy(m_Pool.back());
    while (Size() < size)
        m_Pool.push_back(CreateAsset<Material>(Shader::Diffuse));
}

Ref<Material> MaterialPool::GetNext()
{
    return m_Position < Size() ? m_Pool[m_Position++] : nullptr;
}

Ref<Material> MaterialPool::GetNextAndCopyFrom(const Material& source)
{
    const Ref<Material> material = GetNext();
    if (material)
        material->CopyFrom(source);
    return material;
}

}  // namespace grumm
