#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct Slot {
    uint32_t generation;
    uint32_t holders;  // the Refs that name the present generation
};
extern Slot* g_Slots;
}  // namespace detail

// Names a tracked thing without pointing at it, and knows when that thing is gone. A default handle names nothing.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;

    bool IsAlive() const { return detail::g_Slots[slot].generation == generation; }
    // A number that no other tracked thing has or had: a key for tables.
    uint64_t Id() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const Handle&) const = default;
};

// The base of whatever a Ref, a Callback, an Event or a member Routine may point at. A plain class derives from it to
// subscribe to events safely. A copy is a new thing with a handle of its own.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { Expire(); }

    Handle GetHandle() const { return m_Handle; }
    bool IsAlive() const { return m_Handle.IsAlive(); }
    // How many Refs name this.
    uint32_t HolderCount() const { return IsAlive() ? detail::g_Slots[m_Handle.slot].holders : 0; }

protected:
    // From now on every handle to this tests false, although its memory may stay a while.
    void Expire();

private:
    Handle m_Handle;
};

}  // namespace engine
