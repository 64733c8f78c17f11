#pragma once

#include "Prelude.h"

namespace engine {
class Material;
}

namespace grumm {

// A fixed set of materials that are handed out in turn, and all taken back at once.
class MaterialPool {
public:
    explicit MaterialPool(int size) { SetSize(size); }

    int Size() const { return static_cast<int>(m_Pool.size()); }
    // Makes or destroys materials at the end.
    void SetSize(int size);
    int NumberTaken() const { return m_Position; }
    int NumberRemaining() const { return Size() - m_Position; }

    // Both are empty when the pool is used up.
    Ref<Material> GetNext();
    Ref<Material> GetNextAndCopyFrom(const Material& source);
    void ReturnAllMaterialsToPool() { m_Position = 0; }
    // Destroys the materials. Without this they stay until unused assets are released.
    void Dispose() { SetSize(0); }

private:
    std::vector<Ref<Material>> m_Pool;
    int m_Position = 0;
};

}  // namespace grumm
