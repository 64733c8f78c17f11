/*
 * Keeps the active colliders in one packed array, with bounds, layer and serial beside each. A
 * change only marks its entry as stale, and Entries measures the stale ones anew, so a collider
 * moved several times between two scans is measured once. Each collider holds its index in the
 * array as m_Slot.
 */
#include "engine/physics/ColliderSet.h"

#include "engine/physics/Collider.h"

namespace engine {
namespace {

// More than world coordinates are rounded by, however long the run.
constexpr float kSlack = 0.05f;

Static<ColliderSet> s_Current;

void Refresh(ColliderSet::Entry& entry)
{
    const Bounds bounds = entry.collider->WorldBounds();
    entry.extent = {bounds.Min() - kSlack, bounds.Max() + kSlack};
    entry.layer = entry.collider->GetObject().Layer();
    entry.isStale = false;
}

}  // namespace

ColliderSet& ColliderSet::Current()
{
    return *s_Current;
}

void ColliderSet::Add(Collider& collider)
{
    collider.m_Slot = static_cast<int>(m_Entries.size());
    m_Entries.push_back({&collider, ++m_LastSerial});
    MarkChanged(collider);
}

void ColliderSet::Remove(Collider& collider)
{
    // The last entry fills the gap. The collider may itself be the last, so its own slot is
    // cleared only at the end.
    m_Entries.back().collider->m_Slot = collider.m_Slot;
    m_Entries[collider.m_Slot] = m_Entries.back();
    m_Entries.pop_back();
    collider.m_Slot = -1;
}

void ColliderSet::MarkChanged(const Collider& collider)
{
    m_Entries[collider.m_Slot].isStale = true;
    m_HasStale = true;
}

std::span<const ColliderSet::Entry> ColliderSet::Entries()
{
    if (std::exchange(m_HasStale, false)) {
        for (Entry& entry : m_Entries) {
            if (entry.isStale)
                Refresh(entry);
        }
    }
    return m_Entries;
}

bool ColliderSet::Holds(const Collider& collider, uint64_t serial) const
{
    // A collider switched off and on again has a slot, but a higher serial.
    return collider.m_Slot >= 0 && m_Entries[collider.m_Slot].serial == serial;
}

}  // namespace engine
