#pragma once

#include "base/Validation.h"
#include "crafting/library/Craftable.h"

namespace grumm {

class CoinPickup;

// Something that the hero can collect. Its object's tag names its row in the pick-up manager's table. The manager knows
// it for as long as it is enabled.
class PickupBase : public Component, public IValidatable {
    TYPE(PickupBase, Component);

public:
    // OnlyConsiderZ is collected in any lane and at any height. It and NoCoinRotation count only for what is static.
    FLAGS(eBehaviour, IgnoredByMagnet = 1, IgnoredByPickup = 2, DontDisableOnCollect = 4, NoCoinRotation = 8,
          OnlyConsiderZ = 16, NoAudio = 32);

    bool Has(eBehaviour behaviour) const { return HasAll(m_BehaviourFlags, behaviour); }
    // What m_Static was when it was last enabled.
    bool InternalStatic() const { return m_InternalStatic; }

    // Called after it has been collected.
    virtual void OnPickup() {}
    // Sends it flying to the hero, as if a magnet had caught it.
    virtual void Magnetize(float speed);
    // One frame of a pull that accelerates by `strength` and never overshoots.
    void Attract(Vec3 target, float strength);
    void RunValidation() override;

    eBehaviour m_BehaviourFlags{};
    bool m_Static = true;          // false while it rides on something that moves
    Ref<CoinPickup> m_CoinPickup;  // itself, if it is a coin
    bool m_AttractMagnet = false;
    bool m_AttractDoubleJump = false;

protected:
    void OnActivated() override;
    void OnDeactivated() override { Release(); }
    void Release();

private:
    bool m_InternalStatic = true;
    float m_Velocity = 0;
};

// Gives one crafting ingredient.
class CraftingMineralPickup : public PickupBase {
    TYPE(CraftingMineralPickup, PickupBase);

public:
    void RunValidation() override;

    Ref<Quillwort::Crafting::Craftable> m_CraftableType;
};

}  // namespace grumm
