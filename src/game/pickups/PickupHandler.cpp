/*
 * Drives one timed pick-up through its active time and an optional cooldown. Tick counts down,
 * swaps the first sound for the loop, fades it and hands over to TimeEnd, which either removes the
 * handler or starts the cooldown. The callback name doubles as the record of whether an end notice
 * is still owed: clearing it silences SendCallback, and Renew restores it.
 */
#include "game/pickups/PickupHandler.h"

#include "engine/render/effects/ParticleSystem.h"
#include "game/pickups/PickupManager.h"

namespace grumm {
namespace {

constexpr float kSoundFadeTime = 1;

std::string CallbackOf(ePickups kind)
{
    // An empty name makes SendCallback do nothing.
    return kind == ePickups::None ? "" : Format("PickupCallback_{0}", kind);
}

}  // namespace

PickupHandler::PickupHandler(ePickups kind, Ref<PickupBase> collectable, std::string_view tag, float time,
                             float cooldown)
    : m_Callback(CallbackOf(kind)),
      m_FlashCallback(kind == ePickups::Invincibility ? Format("PickupFlash_{0}", kind) : ""), m_Pickup(kind),
      m_TimeLeft(time), m_MaxTime(time), m_ParentObject(std::move(collectable)), m_Cooldown(cooldown), m_Tag(tag)
{
}

void PickupHandler::SetSoundEffect(Ref<AudioSource> source, const AudioPoolClip& loop)
{
    m_Volume = source->Volume();
    m_SoundEffect = std::move(source);
    m_LoopigSound = loop;
}

void PickupHandler::StartLoopingEffect(Ref<ParticleSystem> effect)
{
    m_EffectLooping = std::move(effect);
    m_EffectLooping->Play();
}

bool PickupHandler::Tick()
{
    // With 5 seconds and a cooldown of 2, the end notice goes out after 5 and the removal follows
    // after 7. Pausing holds back only the active time, not the cooldown.
    if (m_TimeLeft > 0) {
        StartLoopWhenDue();
        if (!m_Paused)
            CountDown();
        FadeSound();
        if (m_TimeLeft <= 0)
            return TimeEnd();
    } else if (m_Cooldown > 0) {
        m_Cooldown -= Time::Delta();
        if (m_Cooldown <= 0) {
            // TimeEnd has already sent the end notice, so none is owed here.
            Destroy(false);
            return false;
        }
    }
    OnTick.Raise(*this);
    return true;
}

void PickupHandler::CountDown()
{
    m_TimeLeft -= Time::Delta();
    if (m_FlashCallback.empty())
        return;
    // The curve is read at the seconds left, and a value that rounds to 1 means lit: 0.7 is on,
    // 0.3 is off. The hero hears only of changes.
    const bool flash = RoundToInt(PickupManager::Instance()->m_FlashCurve.Evaluate(m_TimeLeft)) == 1;
    if (flash != m_Flash)
        SetFlash(flash);
}

void PickupHandler::SetFlash(bool flash)
{
    m_Flash = flash;
    PickupManager::NotifyHero(m_FlashCallback, flash);
}

void PickupHandler::StartLoopWhenDue()
{
    // A paused source is not playing either, so without the test for m_Paused the loop would start
    // during a pause.
    if (!m_LoopigSound || !m_SoundEffect || m_Paused || m_SoundEffect->IsPlaying())
        return;
    m_Volume = m_LoopigSound->m_Volume;
    m_SoundEffect->SetPitch(1);
    m_SoundEffect->SetLoop(true);
    m_SoundEffect->SetVolume(m_Volume);
    m_SoundEffect->SetClip(m_LoopigSound->m_Clip);
    m_SoundEffect->Play();
    // Makes the change to the loop happen only once.
    m_LoopigSound.reset();
}

void PickupHandler::FadeSound()
{
    if (!m_SoundEffect)
        return;
    // Over the last second the volume drops by the time passed, so from 1 it comes down to about 0
    // at the end.
    if (m_TimeLeft <= kSoundFadeTime)
        m_Volume -= Time::Delta();
    m_SoundEffect->SetVolume(m_Volume * Time::Scale());
}

bool PickupHandler::TimeEnd()
{
    PickupManager::Instance()->m_PickupEndAudio.PlayClip();
    if (m_Cooldown <= 0) {
        OnTimeEnd.Raise(*this);
        // Leaves the callback name in place, so that a listener to OnRemoved can still have the
        // notice sent.
        Destroy(true);
        return false;
    }

    // TimeEnd may be called with time left; zero makes the next Tick go on with the cooldown.
    m_TimeLeft = 0;
    Finish(true);
    SendCallback(false);
    OnTimeEnd.Raise(*this);
    // Comes after the notice and the event, and keeps a removal during the cooldown from sending
    // the notice again.
    m_Callback.clear();
    return true;
}

void PickupHandler::Finish(bool playCallback)
{
    if (!playCallback)
        m_Callback.clear();
    // The source goes back to the pool, so it must not be touched again during a cooldown.
    if (const Ref<AudioSource> source = std::exchange(m_SoundEffect, nullptr))
        source->Stop();
    if (m_EffectLooping)
        m_EffectLooping->Stop();
}

void PickupHandler::Destroy(bool playCallback)
{
    Finish(playCallback);
    // Raised before the listeners are dropped, or they would miss it.
    OnRemoved.Raise(*this);
    ClearEventListeners();
}

void PickupHandler::Renew(float time, bool addTime)
{
    m_Callback = CallbackOf(m_Pickup);
    if (addTime)
        AddTime(time);
    else
        Reset(time);
}

void PickupHandler::AddTime(float seconds)
{
    m_TimeLeft += seconds;
    // With 4 of 10 seconds left, adding 10 gives 14 and raises the full bar to 14; adding 3 gives
    // 7 and leaves it at 10.
    m_MaxTime = std::max(m_MaxTime, m_TimeLeft);
}

void PickupHandler::Pause(bool pause)
{
    // Repeating the current setting does nothing, so the sound and effect are not stopped or
    // started twice.
    if (std::exchange(m_Paused, pause) == pause)
        return;
    if (pause)
        Suspend();
    else
        Resume();
}

void PickupHandler::Suspend()
{
    if (m_SoundEffect && m_SoundEffect->IsPlaying())
        m_SoundEffect->Pause();
    if (m_EffectLooping)
        m_EffectLooping->Stop();
    // Turns the flash off for the pause; CountDown lights it again afterwards if the curve still
    // asks for it.
    if (!m_FlashCallback.empty())
        SetFlash(false);
}

void PickupHandler::Resume()
{
    if (m_SoundEffect)
        m_SoundEffect->Play();
    if (m_EffectLooping)
        m_EffectLooping->Play();
}

void PickupHandler::ClearEventListeners()
{
    OnRemoved.Clear();
    OnTick.Clear();
}

void PickupHandler::SendCallback(bool active) const
{
    if (!m_Callback.empty())
        PickupManager::NotifyHero(m_Callback, active);
}

}  // namespace grumm
