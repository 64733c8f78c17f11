/*
 * Plays sounds for track objects and for authored triggers. PlayPoolSFX starts its clip on
 * activation or when the hero is close enough in time, then adjusts the volume and reach of its
 * source during a run. AudioTrigger plays a random clip on the contacts that its flags allow. Both
 * check their clips in RunValidation, which throws on a missing one.
 */
#include "presentation/music/SoundTriggers.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"

namespace grumm {
namespace {

constexpr float kRangeOncePassed = 12;

}  // namespace

DESCRIBE(PlayPoolSFX)
{
    FIELD(m_Audio);
    FIELD(m_AudioSource);
    FIELD(m_MaxDistance);
    FIELD(chanceToPlay);
    FIELD(playMode);
    FIELD(targetTime);
}

void PlayPoolSFX::OnActivated()
{
    // A track object comes back from its pool as a new one, which has its own approach to play for.
    isGrummInRange = false;
    if (m_AudioSource)
        m_AudioSource->SetMaxDistance(m_MaxDistance);
    if (playMode == Mode::WhenEnabled)
        Play();
}

void PlayPoolSFX::OnFrame()
{
    if (!m_AudioSource || GameController::Instance()->state() != GameController::State::Endless)
        return;
    // Computed from the volume that Play kept, not from the source's present one, so the scaling
    // does not pile up: 0.8 at a time scale of 0.5 gives 0.4 frame after frame.
    m_AudioSource->SetVolume(m_Volume * Time::Scale());

    const GrummController& hero = *GrummController::Instance();
    const float distance = GetTransform().Position().z - hero.m_GrummTransform->Position().z;
    // The distance turns negative once the hero has passed. With the default reach of 50 the cut
    // to 12 happens once, since 12 then fails the second test.
    if (distance < 0 && m_AudioSource->MaxDistance() >= m_MaxDistance)
        m_AudioSource->SetMaxDistance(kRangeOncePassed);

    // At 20 metres a second and the default 1.75 seconds the sound starts 35 metres ahead. The
    // flag keeps it to one attempt, even when chanceToPlay leaves that one silent.
    if (playMode == Mode::Timed && !isGrummInRange && distance <= targetTime * hero.CurrentVelocity()) {
        Play();
        isGrummInRange = true;
    }
}

void PlayPoolSFX::Play()
{
    m_Audio.Stop();
    if (!m_AudioSource) {
        m_Audio.PlayClip();
    } else if (chanceToPlay >= 1 || Random::Value() <= chanceToPlay) {  // a sure play leaves the shared draws alone
        m_AudioSource->SetMaxDistance(m_MaxDistance);
        m_Audio.PlayClip(m_AudioSource);
        m_Volume = m_AudioSource->Volume();
    }
}

void PlayPoolSFX::RunValidation()
{
    const auto isMissing = [](const AudioPoolClip& variant) { return !variant.m_Clip; };
    if (m_Audio.Length() > 0 && std::ranges::any_of(m_Audio.m_Clips, isMissing))
        throw ValidationException("Expected non-null SFX in ObstaclesSFX for:" + Name(), GetObject());
}

DESCRIBE(AudioTrigger)
{
    FIELD(m_AudioSource);
    FIELD(m_RandomSFX);
    FIELD(m_PlayEvents);
    METHOD(Play);
    METHOD(OnTriggerEnter);
    METHOD(OnCollisionEnter);
}

void AudioTrigger::Play()
{
    if (!m_RandomSFX.empty())
        m_AudioSource->PlayOneShot(m_RandomSFX[Random::Range(0, int(m_RandomSFX.size()))]);
}

void AudioTrigger::PlayOn(eEvent event)
{
    if (HasAny(m_PlayEvents, event))
        Play();
}

void AudioTrigger::RunValidation()
{
    if (std::ranges::any_of(m_RandomSFX, [](const Ref<AudioClip>& clip) { return !clip; }))
        throw ValidationException("Expected non-null SFX in AudioTrigger for:" + Name(), GetObject());
    // Play does not touch the source while the list is empty, so a source is required only along
    // with sounds.
    if (!m_RandomSFX.empty() && !m_AudioSource)
        throw ValidationException(Name() + " has sounds but no audio source on AudioTrigger!", GetObject());
}

DESCRIBE(AudioPoolClipTrigger)
{
    FIELD(m_AudioPool);
    FIELD(m_AudioSource);
    METHOD(Play);
}

}  // namespace grumm
