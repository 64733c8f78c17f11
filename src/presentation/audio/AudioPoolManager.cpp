/*
 * Hands out a fixed set of audio sources, plays clips on them and counts down delayed plays frame
 * by frame. FindAudioSource reserves a source and PlayClip ends the reservation once the sound has
 * started, so a source awaiting a delayed play is not given away.
 */
#include "presentation/audio/AudioPoolManager.h"

namespace grumm {

DESCRIBE(AudioPoolManager)
{
    FIELD(m_PositionTracking);
    FIELD(m_PreLoatCount);
}

void AudioPoolManager::OnCreated()
{
    Super::OnCreated();
    for (int number = 1; number <= m_PreLoatCount; ++number) {
        const Ref<SceneObject> holder = SceneObject::Create(Format("PickupAudio {0}", number), GetTransform());
        m_AudiosSourceStack.push_back(holder->AddComponent<AudioSource>());
    }
}

void AudioPoolManager::OnFrame()
{
    // Going backwards keeps the index right, as an erase only moves entries that were already
    // handled.
    for (size_t i = m_TimedAudio.size(); i-- > 0;) {
        AudioPoolClipTimed& timed = m_TimedAudio[i];
        timed.m_Time -= Time::Delta();
        if (timed.m_Time > 0)
            continue;
        // If no source was free when the play was scheduled, m_AudioSource is null and PlayClip
        // looks for one again now.
        PlayClip(timed.m_AudioPoolClip, timed.m_AudioSource, timed.m_AudioMixerGroup);
        m_TimedAudio.erase(m_TimedAudio.begin() + i);
    }
    if (m_PositionTracking)
        GetTransform().SetPosition(m_PositionTracking->Position());
}

Ref<AudioSource> AudioPoolManager::FindAudioSource()
{
    for (const Ref<AudioSource>& source : m_AudiosSourceStack) {
        // A reserved source may still be silent, so IsPlaying alone would not show that it is
        // taken.
        if (!source->IsPlaying() && std::ranges::count(m_ReservedAudiosSourceStack, source) == 0)
            return m_ReservedAudiosSourceStack.emplace_back(source);
    }
    return nullptr;
}

Ref<AudioSource> AudioPoolManager::PlayClip(const AudioPoolClip& poolClip, const Ref<AudioSource>& source,
                                            const Ref<AudioGroup>& group)
{
    return PlayClip(poolClip.m_Clip, poolClip.m_Volume, poolClip.m_Pitch, poolClip.m_Loop, source, group);
}

Ref<AudioSource> AudioPoolManager::PlayClip(const Ref<AudioClip>& clip, float volume, float pitch, bool loop,
                                            const Ref<AudioSource>& source, const Ref<AudioGroup>& group)
{
    const Ref<AudioSource> player = source ? source : FindAudioSource();
    if (!player)
        return nullptr;
    // Every setting is written each time, because a pooled source still has those of its previous
    // sound.
    player->SetClip(clip);
    player->SetPitch(pitch);
    player->SetLoop(loop);
    player->SetVolume(volume);
    player->SetGroup(group);
    player->Play();
    // Released only after Play, from when on IsPlaying marks the source as busy.
    std::erase(m_ReservedAudiosSourceStack, player);
    return player;
}

Ref<AudioSource> AudioPoolManager::PlayClipTimed(const AudioPoolClip& poolClip, const Ref<AudioSource>& source,
                                                 const Ref<AudioGroup>& group, float time)
{
    m_TimedAudio.push_back({poolClip, time, source ? source : FindAudioSource(), group});
    return m_TimedAudio.back().m_AudioSource;
}

// Delayed plays are not touched here: their countdown depends on Time::Delta() alone.
void AudioPoolManager::Pause()
{
    m_RestoreOnUnpause.clear();
    for (const Ref<AudioSource>& source : m_AudiosSourceStack) {
        if (source->IsPlaying())
            m_RestoreOnUnpause.emplace_back(source)->Pause();
    }
}

void AudioPoolManager::UnPause()
{
    for (const Ref<AudioSource>& source : m_RestoreOnUnpause)
        source->UnPause();
    m_RestoreOnUnpause.clear();
}

}  // namespace grumm
