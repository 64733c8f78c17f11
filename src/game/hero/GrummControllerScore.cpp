/*
 * Turns the events of a run into score, stock and metrics, mostly by passing them on to the HUD,
 * the missions and the crafting inventory. The state it works with is small: the last metre paid,
 * the multiplier flag, the waiting mystery box prizes and the distance metric. StartMetrics has to
 * run before ResultMetrics, which uses the metric created there.
 */
#include "crafting/GrummCraftingManager.h"
#include "debugconsole/Starwick.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/flow/MetricStat.h"
#include "game/flow/StatsController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/missions/MissionManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {

void GrummController::UpdateDistanceScore()
{
    const float unpaid = m_Distance - m_OldDistance;
    // While m_Distance lies below m_OldDistance, as it can after SetToRespawnPoint has set it
    // back, the difference is negative and nothing is paid.
    if (unpaid <= 1)
        return;

    const int metres = TruncateToInt(unpaid);
    HUDEndlessPage::Instance()->AddScoreMultiplier(m_DistanceScoreMultiplier * metres);
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_noCoinsDistance, metres);
    // Going from 10 to 11.5 pays one metre and stores 11, so the remaining half still counts
    // towards the next metre.
    m_OldDistance = std::trunc(m_Distance);
}

int GrummController::CurrentScoreMultiplier() const
{
    // Level 3 with a boost of 2 gives 5, or 10 while the pick-up is active: the boost is doubled
    // along with the level.
    return (MissionManager::Instance()->CurrentLevel() + m_sessionScoreBoost) * (m_scoreMultiplierPickupActive ? 2 : 1);
}

void GrummController::ShowScoreMultiplier() const
{
    UI::Instance()->GetLabel("ManagedLabel ScoreMultiplier")->SetText(Format("x{0}", CurrentScoreMultiplier()));
}

void GrummController::PickupCallback_ScoreMultiplier(bool on)
{
    m_scoreMultiplierPickupActive = on;
    // The label's text is worked out from the flag, so it is refreshed after the flag has changed.
    ShowScoreMultiplier();
}

void GrummController::PickupCallback_CoinMultiplier(bool on)
{
    HUDEndlessPage::Instance()->ActivateCoinMultiplier(on);
}

void GrummController::PickupCollect_Gem()
{
    HUDEndlessPage::Instance()->AddGems(1);
}

void GrummController::PickupCollect_MysteryBox()
{
    AddMysteryBoxCollected(MysteryBoxRewardsPage::Instance()->m_MysteryBoxRequest_Boss.AddRandomPrize());
}

void GrummController::PickupCollect_LetterPickup()
{
    LetterPickupManager::Instance()->LetterCollected();
}

void GrummController::PickupCollect_CraftingMineral(const Ref<PickupBase>& pickup)
{
    const Ref<CraftingMineralPickup> mineral = pickup.As<CraftingMineralPickup>();
    // Either failure returns before the inventory and the toast, so a wrong pick-up adds nothing.
    if (!mineral || !mineral->m_CraftableType) {
        Starwick::LogError("Expected CraftingMineralPickup on pickups of type CraftingMineral");
        return;
    }
    const Quillwort::Crafting::Craftable& craftable = *mineral->m_CraftableType;
    Starwick::Log(Format("Picked up {0}", craftable.Name()));
    GrummCraftingManager::Instance()->AddCraftableInventory(mineral->m_CraftableType, 1);
    ToastManager::Instance()->QueueToast(
        ToastMessageData::CreateMessage(GrummCraftingManager::GetCraftableNameLocalised(craftable), {},
                                        GrummCraftingManager::LoadIngredientTexture(craftable)));
}

GrummController::Prize GrummController::PopFrontMysteryBoxPrize()
{
    if (m_MysteryBoxesCollected.empty())
        return nullptr;
    // Moved out first, because pop_front destroys the element.
    Prize oldest = std::move(m_MysteryBoxesCollected.front());
    m_MysteryBoxesCollected.pop_front();
    return oldest;
}

void GrummController::StartMetrics()
{
    m_MetricDistance = std::make_unique<MetricStatFloat>("Distance");
}

void GrummController::ResultMetrics()
{
    // The time is sent in whole seconds: 83.9 becomes 83. The event is logged last, once the
    // distance metric and the HUD have both been handed the parameters.
    MetricsParameters results{{"Game", "1"}, {"Time", ToText(TruncateToInt(StatsController::Instance()->runTime()))}};
    m_MetricDistance->Metric(results);
    HUDEndlessPage::Instance()->SendMetrics(results);
    MetricsManager::LogEventWithParameters("Results", results);
}

}  // namespace grumm
