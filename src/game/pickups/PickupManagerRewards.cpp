/*
 * Pays out a collected pick-up. OnPickup finds the row by its tag and tells the missions, then
 * takes one of two ways: a kind that is not running gives its gains, sound and effect and may
 * start a handler, while a running one is just handed over or renewed. Subscribers are told next,
 * and the collectable is consumed last. The arc and pitch are remembered between calls, so that
 * pick-ups along one jump arc sound higher and higher.
 */
#include "engine/render/effects/ParticleSystem.h"
#include "game/pickups/PickupBase.h"
#include "game/pickups/PickupManager.h"
#include "metagame/missions/MissionManager.h"
#include "track/objects/pickups/JumpPathTrackView.h"
#include "ui/screens/HUDEndlessPage.h"

namespace grumm {
namespace {

using enum ePickups;

// Relies on the order of ePickups: a kind placed between Zuzezazidov and Invincibility counts as a
// power-up as well.
bool IsPowerUp(ePickups kind)
{
    return (kind >= Zuzezazidov && kind <= Invincibility) || kind == DoubleJump;
}

// The tests are independent, so one kind can count more than once: a CoinBag adds to the star bags
// and also calls FailNoGoldRun.
void ReportToMissions(ePickups kind)
{
    MissionManager& missions = *MissionManager::Instance();
    if (IsPowerUp(kind))
        missions.IncrementMissionScore(EObjectiveType::k_collectPickups);
    if (kind == CointRing)
        missions.IncrementMissionScore(EObjectiveType::k_flyThroughRings);
    if (kind == CoinBag)
        missions.IncrementMissionScore(EObjectiveType::k_collectStarBags);
    if (kind == Coin || kind == CoinBag || kind == CointRing)
        missions.FailNoGoldRun();
    missions.UsedPickup(kind);
}

void HandToHero(const Pickup& row, const Ref<PickupBase>& collectable)
{
    PickupManager::NotifyHero(Format("PickupCollect_{0}", row.m_Type), collectable);
}

void Consume(PickupBase& collectable)
{
    collectable.OnPickup();
    if (!collectable.Has(PickupBase::eBehaviour::DontDisableOnCollect))
        collectable.GetObject().SetActive(false);
}

}  // namespace

// An unknown tag brings no reward and a null handler, but the collectable is still consumed.
PickupHandlerPtr PickupManager::OnPickup(const Ref<PickupBase>& collectable, std::string_view tag, bool effects)
{
    PickupHandlerPtr handler;
    if (Pickup* row = GetPickupFromTag(tag)) {
        ReportToMissions(row->m_Type);
        // A paused kind still has its bit set and so is renewed. A kind that is not timed starts
        // no handler here, so collecting it does not set the bit and the next one is paid out in
        // full too.
        handler =
            IsPickupEnabled(row->m_Type) ? CollectAgain(*row, collectable) : CollectFirst(*row, collectable, effects);
        OnPickupChanged(row->m_Type, true);
    }
    // Comes last because the steps above still read the collectable, for example its parent for
    // the pitch.
    if (collectable)
        Consume(*collectable);
    return handler;
}

PickupHandlerPtr PickupManager::CollectFirst(Pickup& row, const Ref<PickupBase>& collectable, bool effects)
{
    GiveGains(row);
    Ref<AudioSource> sound;
    if (effects) {
        sound = PlaySound(row, collectable);
        PlayEffect(row);
    }

    // Without a collectable there is nothing to hand over, so a timed row then starts its handler
    // even if m_Collect is set.
    if (row.m_Collect && collectable)
        HandToHero(row, collectable);
    else if (row.IsTimed())
        return StartHandler(row, collectable, sound);
    return nullptr;
}

PickupHandlerPtr PickupManager::CollectAgain(const Pickup& row, const Ref<PickupBase>& collectable)
{
    if (row.m_Collect)
        HandToHero(row, collectable);
    else if (row.IsTimed())
        return AddPickup(row.m_Type, collectable, row.m_Name, GetUpgradedDuration(row), row.m_AddTime, row.m_CoolDown);
    return nullptr;
}

PickupHandlerPtr PickupManager::StartHandler(const Pickup& row, const Ref<PickupBase>& collectable,
                                             const Ref<AudioSource>& sound)
{
    // Adding time is off because no handler of this kind is running yet, so there is no rest to
    // add to.
    PickupHandlerPtr handler =
        AddPickup(row.m_Type, collectable, row.m_Name, GetUpgradedDuration(row), false, row.m_CoolDown);
    // The loop uses the source that PlaySound gave, so there is none when the pick-up made no
    // sound. The looping effect does not depend on that.
    if (sound && row.m_AudioLoop.m_Clip)
        handler->SetSoundEffect(sound, row.m_AudioLoop);
    if (const Ref<ParticleSystem>& effect = m_PickupsLoopingEffects[IndexOf(row)])
        handler->StartLoopingEffect(effect);
    return handler;
}

// Coin amounts are passed on as they stand; the multiplier is not applied here.
void PickupManager::GiveGains(const Pickup& row)
{
    if (row.m_Type == CoinMultiplier)
        SetCoinGlow(true);
    else if (row.m_Type == Coin)
        HUDEndlessPage::Instance()->AddCoins(row.m_Value);
    else if (row.m_Type == CoinBag)
        HUDEndlessPage::Instance()->AddCoins(CoinsInBag());
}

Ref<AudioSource> PickupManager::PlaySound(Pickup& row, const Ref<PickupBase>& collectable)
{
    if (row.m_AudioOnPickedUp.m_Clips.empty() || (collectable && collectable->Has(PickupBase::eBehaviour::NoAudio)))
        return {};
    // A row without pitch change passes null, which forgets the arc, so the next pick-up on it
    // starts from the bottom again.
    const std::optional<float> pitch = NextPitchAlongArc(row.m_PitchChange ? collectable : nullptr);
    const Ref<AudioSource> source = row.m_AudioOnPickedUp.PlayClip();
    if (source && pitch)
        source->SetPitch(*pitch);
    return source;
}

std::optional<float> PickupManager::NextPitchAlongArc(const Ref<PickupBase>& collectable)
{
    const Ref<Transform> parent = collectable ? collectable->GetTransform().Parent() : nullptr;
    const Ref<JumpPathTrackView> arc = parent ? parent->GetComponent<JumpPathTrackView>() : nullptr;
    // Stores the new arc, even a null one, and compares it with the one before.
    const bool isSameArc = std::exchange(m_CoinArc, arc) == arc;
    if (!arc)
        return std::nullopt;

    if (!isSameArc) {
        m_Pitch = 1;
        // With ten pick-ups and a rise of 0.2 the step is 0.02: the first sounds at 1.02 and the
        // tenth at 1.2, where the clamp holds further ones. Counting at least 1 avoids a division
        // by zero.
        m_CoinArcPitchOffset = m_MaxCoinArcAudioPitch / float(std::max(arc->PickupCount(), 1));
    }
    return m_Pitch = Clamp(m_Pitch + m_CoinArcPitchOffset, 1, 1 + m_MaxCoinArcAudioPitch);
}

void PickupManager::PlayEffect(const Pickup& row)
{
    const Ref<ParticleSystem>& effect = m_PickupsEffects[IndexOf(row)];
    if (!effect)
        return;
    // An effect still playing from an earlier pick-up is stopped so that Play starts it over. One
    // at rest may have its object switched off, so that is activated first.
    if (effect->IsPlaying())
        effect->Stop();
    else
        effect->GetObject().SetActive(true);
    effect->Play();
}

}  // namespace grumm
