/*
 * Keeps the handlers of the running kinds and ticks them in frames of a run or its intro, before
 * the collection pass. Both happen with m_IsUpdatingPickups set, so that requests to change the
 * collectable lists wait until the walk is over. A running kind has an entry in m_PickupList and a
 * bit in m_PickupBits, and AddPickup and ClearPickup change the two together. Effects are stored
 * by the row's place in m_Pickups, so that table must keep its size and order once OnCreated has
 * run. Upgrade levels are cached on first use and turned into durations, coin counts and the
 * contents of coin jumps.
 */
#include "game/pickups/PickupManager.h"

#include "base/scene/Generic.h"
#include "engine/render/Material.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "game/hero/OutfitPowerManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

// Room reserved at the start, not a limit: a list still grows past it.
constexpr size_t kCollectableCapacity = 1024;
constexpr float kGlowingCoinOutline = 2.5f;
constexpr float kPlainCoinOutline = 0.8f;

// Gives null without an effect, or when the copy holds no particle system, so users of the result
// must test it. Inactive children are searched too, since an effect may rest switched off until it
// is played.
Ref<ParticleSystem> AttachEffect(const Ref<SceneObject>& effect, const Ref<Transform>& parent, Vec3 offset)
{
    if (!effect)
        return {};
    const Ref<SceneObject> instance = Instantiate(effect);
    Generic::ObjectAttach(instance, parent);
    // Added after attaching, so it shifts the copy from wherever ObjectAttach left it.
    instance->GetTransform().SetPosition(instance->GetTransform().Position() + offset);
    return instance->GetComponentInChildren<ParticleSystem>(Inactive::Include);
}

}  // namespace

DESCRIBE(PickupManager::CoinJumpPickup)
{
    FIELD(m_PickupPath);
    FIELD(m_PickupWeight);
}

DESCRIBE(PickupManager::CoinJumpUpgrade)
{
    FIELD(m_Pickups);
}

// Lists the table and the tuning values; what a run builds up, such as m_PickupList and
// m_Upgrades, is left out.
DESCRIBE(PickupManager)
{
    FIELD(m_Pickups);
    FIELD(m_PickupEffectOffset);
    FIELD(m_PlaceholderPickupSelectionRange);
    FIELD(m_PickupYOffset);
    FIELD(m_CoinJumpUpgrades);
    FIELD(m_MaxCoinArcAudioPitch);
    FIELD(m_CoinMaterial);
    FIELD(CoinBagUpgrades);
    FIELD(m_FlashCurve);
    FIELD(m_PickupEndAudio);
    FIELD(m_PickupCollectionSize);
    FIELD(m_PickupCollection);
    FIELD(m_MagnetStrengthMin);
    FIELD(m_MagnetStrengthMax);
    FIELD(m_MagnetSize);
    FIELD(m_MagnetTransform);
    FIELD(m_DoubleJumpStrength);
    FIELD(m_DoubleJumpSize);
    FIELD(m_DoubleJumpTransform);
    FIELD(m_MinCoinGlowScale);
    FIELD(m_MaxCoinGlowScale);
    FIELD(m_MinCoinGlowDist);
    FIELD(m_MaxCoinGlowDistance);
}

void PickupManager::OnCreated()
{
    Super::OnCreated();
    for (Collectables* list : {&m_ActiveCollectionStatic, &m_ActiveCollection, &m_PendingRegister, &m_PendingRelease})
        list->reserve(kCollectableCapacity);
    // Sized ahead of CreateEffects, so that a lookup before the first frame finds an empty effect
    // instead of reading past the end.
    m_PickupsEffects.resize(m_Pickups.size());
    m_PickupsLoopingEffects.resize(m_Pickups.size());
}

void PickupManager::OnFirstFrame()
{
    CreateEffects();
    SetCoinGlow(false);
    AddPickupEventDelegate(ePickups::CoinMultiplier, {this, &PickupManager::OnCoinMultiplierChanged});
}

void PickupManager::CreateEffects()
{
    // The hero's controller and its m_CharacterAnchor must exist by the first frame.
    const Ref<Transform> parent = GrummController::Instance()->m_CharacterAnchor->Find("PickupEffects");
    // By reference, because IndexOf subtracts addresses; a copy of the row would give a
    // meaningless index.
    for (const Pickup& row : m_Pickups) {
        m_PickupsEffects[IndexOf(row)] = AttachEffect(row.m_EffectOnPickedUp, parent, m_PickupEffectOffset);
        m_PickupsLoopingEffects[IndexOf(row)] = AttachEffect(row.m_EffectLooping, parent, kZero);
    }
}

void PickupManager::OnFrame()
{
    if (GrummController::Instance()->GameRunning() ||
        GameController::Instance()->state() == GameController::State::Intro)
        UpdatePickups();
}

void PickupManager::UpdatePickups()
{
    m_IsUpdatingPickups = true;
    TickHandlers();
    UpdateCollection();
    // The flag must be down before ApplyPendingRequests, whose calls would otherwise queue the
    // requests again, into the very lists being walked.
    m_IsUpdatingPickups = false;
    ApplyPendingRequests();
}

// Walks from the back, so removing the handler at hand does not shift those still to come. The
// count is also cut to the list's size: with three handlers, if the end of the last makes a
// listener clear the rest, it becomes min(2, 0) and the loop stops.
void PickupManager::TickHandlers()
{
    // Whoever hears of one handler's end may clear the others.
    for (size_t count = m_PickupList.size(); count > 0; count = std::min(count - 1, m_PickupList.size())) {
        // A copy, which keeps the handler alive when ClearPickup takes it off the list.
        const PickupHandlerPtr handler = m_PickupList[count - 1];
        if (handler->Tick())
            continue;
        ClearPickup(handler);
        HUDEndlessPage::Instance()->UpdatePickups();
    }
}

Pickup* PickupManager::GetPickup(ePickups kind)
{
    const auto row = std::ranges::find(m_Pickups, kind, &Pickup::m_Type);
    return row != m_Pickups.end() ? &*row : nullptr;
}

Pickup* PickupManager::GetPickupFromTag(std::string_view tag)
{
    const auto row = std::ranges::find(m_Pickups, tag, &Pickup::m_Name);
    return row != m_Pickups.end() ? &*row : nullptr;
}

Ref<ParticleSystem> PickupManager::GetPickupEffect(std::string_view tag)
{
    const Pickup* row = GetPickupFromTag(tag);
    return row ? m_PickupsEffects[IndexOf(*row)] : nullptr;
}

Ref<ParticleSystem> PickupManager::GetPickupLoopingEffect(std::string_view tag)
{
    const Pickup* row = GetPickupFromTag(tag);
    return row ? m_PickupsLoopingEffects[IndexOf(*row)] : nullptr;
}

void PickupManager::PreparePickups()
{
    auto& levels = m_Upgrades.emplace();
    for (size_t kind = 0; kind < kKindCount; ++kind)
        levels[kind] = User::Instance()->Get(keys::kUpgradeLevel(EnumName(ePickups(kind))));
}

int PickupManager::GetPickupUpgrade(ePickups kind)
{
    // A level changed in the settings afterwards has no effect until PreparePickups runs again.
    if (!m_Upgrades)
        PreparePickups();
    return m_Upgrades->at(size_t(kind));
}

// A row of 10 seconds with 2 more per level gives 16 at level 3, before the outfit adds its own.
float PickupManager::GetUpgradedDuration(const Pickup& row)
{
    return row.m_Duration + row.m_UpgradeDuration * float(GetPickupUpgrade(row.m_Type)) +
           OutfitPowerManager::Instance()->PickupPowerSeconds(row.m_Type);
}

float PickupManager::GetUpgradedDuration(ePickups kind)
{
    const Pickup* row = GetPickup(kind);
    return row ? GetUpgradedDuration(*row) : -1;
}

// In a table of five, level -2 gives 0, 3 gives 3 and 9 gives 4. The table must not be empty, as 0
// - 1 wraps round to a huge size; both callers test that first.
size_t PickupManager::IndexOfLevel(int level, size_t tableSize)
{
    return std::min(size_t(std::max(level, 0)), tableSize - 1);
}

int PickupManager::CoinsInBag()
{
    const int level = GetPickupUpgrade(ePickups::CoinBag);
    return CoinBagUpgrades.empty() ? 0 : CoinBagUpgrades[IndexOfLevel(level, CoinBagUpgrades.size())];
}

// The span looks into m_CoinJumpUpgrades, so it holds good while that table is left unchanged.
std::span<const PickupManager::CoinJumpPickup> PickupManager::CoinJumpPickups(int level) const
{
    if (m_CoinJumpUpgrades.empty())
        return {};
    return m_CoinJumpUpgrades[IndexOfLevel(level, m_CoinJumpUpgrades.size())].m_Pickups;
}

int PickupManager::GetCoinJumpTotalWeight(int level) const
{
    int total = 0;
    for (const CoinJumpPickup& entry : CoinJumpPickups(level))
        total += entry.m_PickupWeight;
    return total;
}

// Compares the position, scaled to the total weight, with a running sum. With weights 2 and 3,
// position 0.4 reaches 2 and gives the first entry, while 0.5 reaches 2.5 and gives the second. A
// position beyond 1 passes the whole sum and gives the empty path.
std::string_view PickupManager::GetCoinJumpPickup(int level, float normalisedJumpPos) const
{
    const float reach = float(GetCoinJumpTotalWeight(level)) * normalisedJumpPos;
    int sum = 0;
    for (const CoinJumpPickup& entry : CoinJumpPickups(level)) {
        // Without this, an entry of weight 0 at the front would be chosen at position 0, where
        // reach and sum are both 0.
        if (entry.m_PickupWeight <= 0)
            continue;
        sum += entry.m_PickupWeight;
        if (reach <= float(sum))
            return entry.m_PickupPath;
    }
    return {};
}

// Keeps one handler to a kind. A running one is renewed with the time alone, so the collectable,
// tag and cooldown matter just at the start. Subscribers are not told from here; OnPickup does
// that after this returns.
PickupHandlerPtr PickupManager::AddPickup(ePickups kind, const Ref<PickupBase>& collectable, std::string_view tag,
                                          float time, bool addTime, float cooldown)
{
    PickupHandlerPtr handler = GetActivePickupHandler(kind);
    if (handler) {
        handler->Renew(time, addTime);
    } else {
        m_PickupBits.set(size_t(kind));
        handler = m_PickupList.emplace_back(std::make_shared<PickupHandler>(kind, collectable, tag, time, cooldown));
    }
    // Sent for a renewal as well as for a start.
    handler->SendCallback(true);
    return handler;
}

// The handler comes by value, because a reference into m_PickupList would not outlast the erasing
// of its entry.
void PickupManager::ClearPickup(PickupHandlerPtr handler)
{
    // A handler that is already off the list is ignored, so its end is announced once.
    if (std::erase(m_PickupList, handler) == 0)
        return;
    // Cleared before the announcements, so a listener that asks IsPickupEnabled gets false.
    m_PickupBits.reset(size_t(handler->Pickup()));
    handler->SendCallback(false);
    OnPickupChanged(handler->Pickup(), false);
}

// Takes the last entry anew in each round instead of iterating, as listeners called by ClearPickup
// may change the list. A kind that one of them starts meanwhile is cleared too.
void PickupManager::ClearPickups()
{
    while (!m_PickupList.empty()) {
        const PickupHandlerPtr handler = m_PickupList.back();
        handler->StopCooldown();
        handler->Destroy(true);
        ClearPickup(handler);
    }
}

void PickupManager::EndPickup(ePickups kind)
{
    if (const PickupHandlerPtr handler = GetActivePickupHandler(kind))
        handler->End();
}

// Reaches the kinds running now, not those started afterwards.
void PickupManager::PausePickups(bool pause)
{
    for (const PickupHandlerPtr& handler : m_PickupList)
        handler->Pause(pause);
}

void PickupManager::PausePickup(ePickups kind, bool pause)
{
    if (const PickupHandlerPtr handler = GetActivePickupHandler(kind))
        handler->Pause(pause);
}

bool PickupManager::PickupPaused(ePickups kind) const
{
    const PickupHandlerPtr handler = GetActivePickupHandler(kind);
    return handler && handler->Paused();
}

PickupHandlerPtr PickupManager::GetActivePickupHandler(ePickups kind) const
{
    const auto handler = std::ranges::find(m_PickupList, kind, &PickupHandler::Pickup);
    return handler != m_PickupList.end() ? *handler : nullptr;
}

// Works on the material itself, so coins drawn with it change together.
void PickupManager::SetCoinGlow(bool glow)
{
    if (m_CoinMaterial)
        m_CoinMaterial->SetFloat("_Outline", glow ? kGlowingCoinOutline : kPlainCoinOutline);
}

void PickupManager::AddPickupEventDelegate(ePickups kind, PickupStateChanged listener)
{
    // at() throws for a kind outside the array, such as _END.
    m_OnPickupChanged.at(size_t(kind)).Subscribe(std::move(listener));
}

void PickupManager::RemovePickupEventDelegate(ePickups kind, const PickupStateChanged& listener)
{
    m_OnPickupChanged.at(size_t(kind)).Unsubscribe(listener);
}

void PickupManager::OnPickupChanged(ePickups kind, bool active)
{
    m_OnAnyPickupChanged.Raise(kind, active);
    m_OnPickupChanged.at(size_t(kind)).Raise(kind, active);
}

void PickupManager::NotifyHero(std::string_view message, const Value& argument)
{
    GrummController::Instance()->BroadcastMessage(message, argument, Receiver::Optional);
}

}  // namespace grumm
