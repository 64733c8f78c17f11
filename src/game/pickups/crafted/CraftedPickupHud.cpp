/*
 * Runs the tiles of crafted power-ups through the start of a run, as one routine, Display. It
 * builds the tiles, waits for the intro's trigger point to slide in, waits for the intro's end to
 * release what was held, then counts down and slides out. The two intro callbacks only set signals
 * that the routine polls each frame. OnGameStart stops the routine of the run before, so only one
 * works on the tiles.
 */
#include "game/pickups/crafted/CraftedPickupHud.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftablePickup.h"
#include "game/GameController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/boosts/BoostPickupController.h"
#include "game/pickups/crafted/CraftedPickupHudTile.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/tween/Tween.h"

namespace grumm {
namespace {

bool IsBoost(const GrummCraftablePickup& powerUp)
{
    const Pickup* row = PickupManager::Instance()->GetPickupFromTag(powerUp.PickupManagerName);
    // A tag without a row counts as no boost, so its tile gets the limit of 1 in CreateTiles.
    return row && (row->m_Type == ePickups::BoostStart || row->m_Type == ePickups::BoostScore);
}

}  // namespace

DESCRIBE(CraftedPickupHud)
{
    FIELD(m_MinAvailableTime);
    FIELD(m_BoostStartMaxTime);
    FIELD(m_TileTemplate);
    FIELD(m_Grid);
    FIELD(m_PickupOrder);
    FIELD(m_TransitionTween);
    METHOD(OnIntroShowCraftingHud);
}

void CraftedPickupHud::OnFirstFrame()
{
    PickupManager::Instance()->AddPickupEventDelegate(ePickups::BoostStart,
                                                      {this, &CraftedPickupHud::OnBoostStartChanged});
}

void CraftedPickupHud::OnBoostStartChanged(ePickups, bool active)
{
    if (active)
        m_TimeLeft = m_BoostStartMaxTime;
}

void CraftedPickupHud::OnGameStart()
{
    StopRoutine(m_DisplayJob);
    Hide();
    if (GameController::Instance()->tutorialComplete())
        m_DisplayJob = StartRoutine(Display());
}

void CraftedPickupHud::OnIntroShowCraftingHud()
{
    Deliver(m_IntroTriggerPointSignal, "m_IntroTriggerPointSignal");
}

void CraftedPickupHud::OnIntroEnd()
{
    Deliver(m_IntroEndedSignal, "m_IntroEndedSignal");
}

void CraftedPickupHud::Deliver(Signal& signal, std::string_view name)
{
    // Without a running routine, as in the tutorial, the intro's calls are ignored without an
    // error.
    if (!m_DisplayJob.IsRunning())
        return;
    // False means that Display is waiting. A signal that is empty or already true was not
    // expected, and is logged and left unchanged.
    if (signal == false)
        signal = true;
    else
        Log::Error(Format("Was not waiting for {0}!", name), this);
}

Routine CraftedPickupHud::Display()
{
    m_TimeLeft = m_MinAvailableTime;
    // Stays empty until Display waits for it below, so an intro end that comes before the trigger
    // point is logged and not remembered.
    m_IntroEndedSignal.reset();
    CreateTiles();

    for (m_IntroTriggerPointSignal = false; m_IntroTriggerPointSignal == false;)
        co_yield Wait::Frame();
    SlideIn();

    for (m_IntroEndedSignal = false; m_IntroEndedSignal == false;)
        co_yield Wait::Frame();
    ReleaseHeldPickups();

    // Counts only from the end of the intro, so time spent waiting for the signals costs the
    // player nothing.
    while (m_TimeLeft > 0) {
        m_TimeLeft -= Time::Delta();
        co_yield Wait::Frame();
    }
    SlideOut();
}

void CraftedPickupHud::Hide()
{
    m_IsVisible = false;
    m_TransitionTween->Replay();
    m_TransitionTween->SetEnabled(false);
}

void CraftedPickupHud::SlideIn()
{
    m_IsVisible = true;
    m_TransitionTween->OnFinished().Set(this, &CraftedPickupHud::OnSlidIn);
    m_TransitionTween->Replay();
}

void CraftedPickupHud::SlideOut()
{
    m_IsVisible = false;
    // Both directions use the same tween, so OnSlidIn must be taken off before it plays in
    // reverse.
    m_TransitionTween->OnFinished().Clear();
    m_TransitionTween->PlayReverse();
}

void CraftedPickupHud::ReleaseHeldPickups()
{
    // In two rounds: a start boost pauses the other pick-ups, and they must stay so.
    for (const Ref<CraftedPickupHudTile>& tile : m_TileInstances)
        tile->SetPickupUnPaused();
    for (const Ref<CraftedPickupHudTile>& tile : m_TileInstances)
        tile->SetDelayedPickups(false);
}

void CraftedPickupHud::CreateTiles()
{
    DestroyTileInstances();
    for (const Ref<GrummCraftablePickup>& powerUp : m_PickupOrder) {
        const Ref<CraftedPickupHudTile> tile = Instantiate(m_TileTemplate, m_Grid->GetTransform());
        const bool isBoost = IsBoost(*powerUp);
        tile->GetObject().SetName(powerUp->Name());
        tile->Initialise(powerUp, isBoost, isBoost ? BoostPickupController::kMaxBoosts : 1);
        Generic::ObjectLocalReset(tile);
        tile->GetObject().SetActive(true);
        m_TileInstances.push_back(tile);
    }
    // Laid out once, after the last tile is in the grid.
    m_Grid->Reposition();
}

void CraftedPickupHud::DestroyTileInstances()
{
    // Objects and references go together, so that no later loop meets a destroyed tile.
    Generic::DestroyChildren(m_Grid);
    m_TileInstances.clear();
}

Ref<CraftedPickupHudTile> CraftedPickupHud::GetPickupTile(const Ref<GrummCraftablePickup>& powerUp) const
{
    const auto tile =
        std::ranges::find_if(m_TileInstances, [&](const auto& each) { return each->CraftablePickup() == powerUp; });
    // Null when the power-up has no tile, as before the first CreateTiles, so callers must check.
    return tile != m_TileInstances.end() ? *tile : nullptr;
}

}  // namespace grumm
