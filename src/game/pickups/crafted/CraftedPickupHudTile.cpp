/*
 * Turns presses on a power-up's tile into spending and effect. A press pays through
 * CraftedPickupController at once; the effect starts in the same call, or is counted in
 * m_PendingPickupCount until SetDelayedPickups(false) starts it. While m_PausedPickups holds, an
 * effect is paused right after it starts. Initialise comes first, because presses and the layout
 * read the power-up it stores.
 */
#include "game/pickups/crafted/CraftedPickupHudTile.h"

#include "crafting/GrummCraftablePickup.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/crafted/CraftedPickupController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(CraftingHudTileLayout)
{
    FIELD(m_Quantity);
    FIELD(m_Sprite);
}

DESCRIBE(CraftedPickupHudTile)
{
    FIELD(m_LayoutAvailable);
    FIELD(m_LayoutUsed);
    FIELD(m_LayoutUnavailable);
    METHOD(OnButtonPressed);
}

void CraftedPickupHudTile::Initialise(Ref<GrummCraftablePickup> powerUp, bool delayPickups, int uses)
{
    m_PickupData = PickupManager::Instance()->GetPickupFromTag(powerUp->PickupManagerName);
    // An unknown tag throws before the layouts are touched or the delegate is added.
    if (!m_PickupData)
        throw std::invalid_argument("No pick-up has the tag " + powerUp->PickupManagerName);
    m_CraftablePickup = std::move(powerUp);
    m_RemainingUses = uses;
    m_DelayPickups = delayPickups;
    m_PausedPickups = true;
    UpdateActiveLayout();
    PickupManager::Instance()->AddPickupEventDelegate(Kind(), {this, &CraftedPickupHudTile::OnPickupChanged});
}

Ref<CraftedPickupHudTile> CraftedPickupHudTile::CreateStandIn(const Ref<Transform>& parent)
{
    const Ref<CraftedPickupHudTile> standIn = Instantiate(Ref(*this), parent);
    standIn->GetTransform().SetPosition(GetTransform().Position());
    // From here on its presses go to this tile, so uses and pending presses are counted in one
    // place.
    standIn->m_Original = this;
    return standIn;
}

ePickups CraftedPickupHudTile::Kind() const
{
    return m_PickupData ? m_PickupData->m_Type : ePickups::None;
}

void CraftedPickupHudTile::OnButtonPressed()
{
    if (m_Original) {
        m_Original->OnButtonPressed();
        return;
    }

    CraftedPickupController::Instance()->ConsumePickup(*m_CraftablePickup);
    if (m_DelayPickups) {
        ++m_PendingPickupCount;
        // The effect comes later, so the sound is played here to answer the press.
        m_PickupData->m_AudioOnPickedUp.PlayClip();
    } else {
        ActivatePickup();
    }
    --m_RemainingUses;
    UpdateActiveLayout();
}

void CraftedPickupHudTile::ActivatePickup()
{
    // The pause must follow the start, since it acts on the running pick-up of this kind.
    CraftedPickupController::Instance()->ActivatePickup(*m_CraftablePickup);
    if (m_PausedPickups)
        PickupManager::Instance()->PausePickup(Kind(), true);
}

void CraftedPickupHudTile::SetPickupUnPaused()
{
    // Clearing the flag lets later presses run at once; the call below releases what is already
    // running.
    m_PausedPickups = false;
    PickupManager::Instance()->PausePickup(Kind(), false);
}

void CraftedPickupHudTile::SetDelayedPickups(bool delay)
{
    m_DelayPickups = delay;
    // Two pending presses start two effects and leave the count at 0, so lifting the delay again
    // starts nothing. With `delay` true the count is kept.
    for (; !delay && m_PendingPickupCount > 0; --m_PendingPickupCount)
        ActivatePickup();
}

void CraftedPickupHudTile::UpdateActiveLayout()
{
    const int owned = CraftedPickupController::Instance()->GetPickupQuantity(*m_CraftablePickup);
    // Ownership is tested before uses: 0 owned shows Unavailable whatever the uses, 3 owned with 0
    // uses shows Used, and 3 owned with 1 use shows Available.
    const auto& active = owned <= 0 ? m_LayoutUnavailable : m_RemainingUses <= 0 ? m_LayoutUsed : m_LayoutAvailable;
    for (const auto& layout : {m_LayoutAvailable, m_LayoutUsed, m_LayoutUnavailable})
        layout->GetObject().SetActive(layout == active);

    if (active->m_Quantity)
        active->m_Quantity->SetText(ToText(owned));
    if (active->m_Sprite)
        UI::Instance()->SetSprite(active->m_Sprite, PickupIconName(Kind()));
}

}  // namespace grumm
