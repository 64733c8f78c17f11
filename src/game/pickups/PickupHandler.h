#pragma once

#include "game/pickups/ePickups.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class ParticleSystem;
}

namespace grumm {

class PickupBase;

// One running timed pick-up. It counts down, keeps its sound and effect going, and tells the hero when it flashes and
// ends. With a cooldown it lingers that long after its end notice. Whoever shows it may hold it beyond its removal.
class PickupHandler {
public:
    PickupHandler(ePickups kind, Ref<PickupBase> collectable, std::string_view tag, float time, float cooldown);

    ePickups Pickup() const { return m_Pickup; }
    // The time of a full bar. A restart leaves it as it is.
    float Duration() const { return m_MaxTime; }
    float TimeLeft() const { return m_TimeLeft; }
    bool Paused() const { return m_Paused; }
    bool IsPaused() const { return m_Paused; }
    const std::string& Tag() const { return m_Tag; }
    // The collectable that started it, if any.
    const Ref<PickupBase>& ParentObject() const { return m_ParentObject; }

    // The loop takes over the source when the sound on it has ended.
    void SetSoundEffect(Ref<AudioSource> source, const AudioPoolClip& loop);
    void StartLoopingEffect(Ref<ParticleSystem> effect);

    // One frame. False when it is to be removed, as for TimeEnd.
    bool Tick();
    bool TimeEnd();
    // Silences it. Without `playCallback` its removal will send no end notice.
    void Finish(bool playCallback);
    void Destroy(bool playCallback);
    // It runs out at its next tick that is not paused.
    void End() { m_TimeLeft = std::max(Time::Delta() / 2, std::numeric_limits<float>::min()); }
    // Its kind was collected again: the end notice is owed anew, even if it has been sent.
    void Renew(float time, bool addTime);
    void Reset(float time) { m_TimeLeft = time; }
    void AddTime(float seconds);
    // Gives back a share of its duration, up to all of it.
    void ExtraTime(float percent) { m_TimeLeft = std::min(m_MaxTime, m_TimeLeft + m_MaxTime * percent); }
    void Pause(bool pause);
    void StopCooldown() { m_Cooldown = 0; }
    void ClearEventListeners();
    // Tells the hero that its kind starts or ends, unless it has nothing more to tell.
    void SendCallback(bool active) const;

    Event<PickupHandler&> OnTick;
    Event<PickupHandler&> OnTimeEnd;
    Event<PickupHandler&> OnRemoved;

private:
    void CountDown();
    void StartLoopWhenDue();
    void FadeSound();
    void SetFlash(bool flash);
    void Suspend();
    void Resume();

    Ref<AudioSource> m_SoundEffect;
    std::optional<AudioPoolClip> m_LoopigSound;
    Ref<ParticleSystem> m_EffectLooping;
    std::string m_Callback;
    std::string m_FlashCallback;
    ePickups m_Pickup;
    float m_TimeLeft;
    float m_MaxTime;
    bool m_Paused = false;
    Ref<PickupBase> m_ParentObject;
    float m_Cooldown;
    float m_Volume = 1;
    bool m_Flash = false;
    std::string m_Tag;
};

using PickupHandlerPtr = std::shared_ptr<PickupHandler>;

}  // namespace grumm
