/*
 * Lets a sound record play itself through the AudioPoolManager and remember the source, so that it
 * can be stopped or re-pitched later. AudioPoolRandomClip picks one of its variants and leaves the
 * playing to that variant's own record.
 */
#include "presentation/audio/AudioPoolClip.h"

#include "engine/math/Random.h"
#include "presentation/audio/AudioPoolManager.h"

namespace grumm {

DESCRIBE(AudioPoolClip)
{
    FIELD(m_Clip);
    FIELD(m_AudioMixerGroup);
    FIELD(m_Volume);
    FIELD(m_Pitch);
    FIELD(m_Loop);
    FIELD(m_Delay);
}

DESCRIBE(AudioPoolRandomClip)
{
    FIELD(m_AudioMixerGroup);
    FIELD(m_Clips);
}

void BaseAudioPoolClip::Stop()
{
    if (IsPlaying())
        m_AudioSource->Stop();
}

void BaseAudioPoolClip::SetPitch(float pitch)
{
    if (m_AudioSource)
        m_AudioSource->SetPitch(pitch);
}

Ref<AudioSource> AudioPoolClip::PlayClip(const Ref<AudioSource>& source, const Ref<AudioGroup>& group)
{
    const Ref<AudioPoolManager> pool = AudioPoolManager::Instance();
    if (!m_Clip || !pool)
        return nullptr;
    // A delayed play leaves m_AudioSource as it was, so Stop and SetPitch still act on the source
    // of an earlier play.
    if (m_Delay > 0)
        return PlayClipTimed(m_Delay, source, group);
    // The caller's group wins over the record's. A random clip passes its own group this way,
    // which thus overrides that of the variant.
    return m_AudioSource = pool->PlayClip(*this, source, group ? group : m_AudioMixerGroup);
}

Ref<AudioSource> AudioPoolClip::PlayClipTimed(float time, const Ref<AudioSource>& source,
                                              const Ref<AudioGroup>& group) const
{
    const Ref<AudioPoolManager> pool = AudioPoolManager::Instance();
    return m_Clip && pool ? pool->PlayClipTimed(*this, source, group ? group : m_AudioMixerGroup, time) : nullptr;
}

AudioPoolClip* AudioPoolRandomClip::CurrentClip()
{
    // Before the first choice m_CurrentClip is SIZE_MAX, which fails the bounds test and gives
    // null.
    return m_CurrentClip < m_Clips.size() && m_Clips[m_CurrentClip].IsPlaying() ? &m_Clips[m_CurrentClip] : nullptr;
}

AudioPoolClip* AudioPoolRandomClip::GetClip()
{
    const int count = static_cast<int>(m_Clips.size());
    if (count < 2)
        return count == 0 ? nullptr : &m_Clips.front();

    const bool avoidsLast = m_LastPlayed >= 0;
    const int drawn = Random::Range(0, avoidsLast ? count - 1 : count);
    // The draw leaves out one slot and then skips over the last index. With four variants and 1
    // played last, a draw of 0 stays 0, 1 becomes 2 and 2 becomes 3.
    m_LastPlayed = avoidsLast && drawn >= m_LastPlayed ? drawn + 1 : drawn;
    return &m_Clips[m_LastPlayed];
}

AudioPoolClip& AudioPoolRandomClip::ChooseCurrentClip()
{
    // GetClip gives null for an empty list, so callers must rule that out first.
    m_CurrentClip = GetClip() - m_Clips.data();
    return m_Clips[m_CurrentClip];
}

Ref<AudioSource> AudioPoolRandomClip::PlayClip(const Ref<AudioSource>& source, const Ref<AudioGroup>& group)
{
    if (m_Clips.empty())
        return nullptr;
    return m_AudioSource = ChooseCurrentClip().PlayClip(source, group ? group : m_AudioMixerGroup);
}

Ref<AudioSource> AudioPoolRandomClip::PlayClipTimed(float time, const Ref<AudioSource>& source,
                                                    const Ref<AudioGroup>& group)
{
    if (m_Clips.empty())
        return nullptr;
    return ChooseCurrentClip().PlayClipTimed(time, source, group ? group : m_AudioMixerGroup);
}

}  // namespace grumm
