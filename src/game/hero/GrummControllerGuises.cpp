/*
 * Dresses the hero in a guise: one prefix selects his control settings, his shadow, his movement
 * sound and the names of the animations he plays. Animation calls build the full name through
 * Prefixed and hand it to the animation manager; without a manager they do nothing or return an
 * empty result. One movement sound is held at a time, and UpdateMovementAudio adjusts its volume
 * while it is held.
 */
#include "bundles/resman/Context.h"
#include "game/hero/GrummController.h"
#include "presentation/animation/AnimationManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/UI.h"

namespace grumm {

void GrummController::SetAnimationPrefix(eAnimationPrefix prefix)
{
    m_AnimationPrefix = prefix;
    MovementAudioStop();
    m_BobShadow->SetActive(prefix != eAnimationPrefix::Trolley && prefix != eAnimationPrefix::Zuzezazidov);

    const auto own = std::ranges::find(m_ControlSettings, prefix, &ControlSettings::m_ControlName);
    const bool hasOwn = own != m_ControlSettings.end();
    // A guise without settings of its own falls back to the first entry.
    m_CurrentControlSettings = hasOwn ? size_t(own - m_ControlSettings.begin()) : 0;
    // own may be the end iterator, so hasOwn has to be tested before it is read.
    if (hasOwn && own->m_AudioMove.m_Clip && (MaySwitchLane() || m_State == eState::Respawn))
        MovementAudioChange(own->m_AudioMove);
}

// Writes into one shared buffer, so the returned reference holds its text only until the next
// call. Copy it to keep two names at once.
const std::string& GrummController::Prefixed(std::string_view name) const
{
    m_PrefixedName.clear();
    FormatTo(m_PrefixedName, "{0}_{1}", m_AnimationPrefix, name);
    return m_PrefixedName;
}

void GrummController::PlayAnimation(std::string_view name)
{
    if (m_GrummAnimationManager)
        m_GrummAnimationManager->PlayAnimation(Prefixed(name));
}

void GrummController::PlayAnimationInstant(std::string_view name, bool useIn)
{
    if (!m_GrummAnimationManager)
        return;
    if (useIn)
        m_GrummAnimationManager->PlayAnimationInstant(Prefixed(name));
    else
        m_GrummAnimationManager->PlayAnimation(AnimationManager::ePLayType::CrossFade, Prefixed(name));
}

void GrummController::PlayAnimationQueued(std::string_view name)
{
    if (m_GrummAnimationManager)
        m_GrummAnimationManager->PlayAnimationQueued(Prefixed(name));
}

// The queue call comes second, so that Cycle follows the named animation.
void GrummController::PlayThenCycle(std::string_view name)
{
    PlayAnimation(name);
    PlayAnimationQueued("Cycle");
}

void GrummController::PlayInstantThenCycle(std::string_view name)
{
    PlayAnimationInstant(name);
    PlayAnimationQueued("Cycle");
}

void GrummController::StopAnimation()
{
    if (m_GrummAnimationManager)
        m_GrummAnimationManager->Stop();
}

bool GrummController::IsAnimationOfTypePlaying(std::string_view name) const
{
    return m_GrummAnimationManager && m_GrummAnimationManager->IsPlayingTypeOf(Prefixed(name));
}

bool GrummController::IsAnimationPlaying(std::string_view name) const
{
    return m_GrummAnimationManager && m_GrummAnimationManager->IsPlaying(Prefixed(name));
}

Ref<AnimationState> GrummController::GetAnimationState(std::string_view name) const
{
    return m_GrummAnimationManager ? m_GrummAnimationManager->GetAnimationState(Prefixed(name)) : nullptr;
}

float GrummController::AnimationTime(std::string_view name) const
{
    return m_GrummAnimationManager ? m_GrummAnimationManager->AnimationTime(Prefixed(name)) : 0;
}

void GrummController::MovementAudioChange(const AudioPoolClip& clip)
{
    // Stopping comes first because the handle to the old source is overwritten below.
    MovementAudioStop();
    m_MovementAudioPoolClip = clip;
    m_MovementAudio = m_MovementAudioPoolClip.PlayClip();
}

void GrummController::MovementAudioStop()
{
    // Clearing the handle as it is read makes a second stop do nothing and ends the volume
    // updates.
    if (const Ref<AudioSource> source = std::exchange(m_MovementAudio, nullptr))
        source->Stop();
}

void GrummController::UpdateMovementAudio()
{
    if (!m_MovementAudio)
        return;
    // Slow motion quietens the sound too: at half time scale a volume of 0.8 becomes 0.4.
    const float volume = m_MovementAudioPoolClip.m_Volume * Time::Scale();
    if (m_AnimationPrefix == eAnimationPrefix::Zuzezazidov)
        m_MovementAudio->SetVolume(volume);
    else if (m_AnimationPrefix == eAnimationPrefix::Trolley)
        m_MovementAudio->SetVolume(m_OnGround ? volume : 0);
}

std::string GrummController::GetCutsceneTheme(const Context& themeContext)
{
    // The theme is the second entry, so a context with fewer than two gives an empty string.
    return themeContext.Count() >= 2 ? themeContext[1] : "";
}

void GrummController::TeleportStartInvoke()
{
    m_GrummTransform->GetObject().SetActive(false);
}

void GrummController::FadeDelayBlack()
{
    constexpr float kFadeTime = 0.5f;
    UI::Instance()->m_MainFade->FadeScreen(true, Color::Black(), nullptr, 0, kFadeTime);
}

}  // namespace grumm
