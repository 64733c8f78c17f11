/*
 * Builds a dictionary of groups from the authored clip list and plays them on one AnimationPlayer.
 * The dictionary is built once, on the first frame or in PreLoadAnimation, whichever comes first.
 * PlayAnimation by group name settles what to leave, plays the lead clips, and then starts or
 * queues the main clip or a variant. Every clip goes through the overload that takes an item,
 * which applies the item's settings and turns the play type into a call on the player.
 * m_CurrentAnimation links one play to the next.
 */
#include "presentation/animation/AnimationManager.h"

namespace grumm {

DESCRIBE(AnimationManager)
{
    FIELD(m_AnimationList);
    FIELD(m_Animation);
    METHOD(PlayAnimationInstant);
    METHOD(PlayAnimationQueued);
    METHOD(Stop);
    // PlayAnimation is overloaded, so the cast picks the version that is described here.
    description.AddMethod<static_cast<void (Self::*)(std::string_view, bool)>(&Self::PlayAnimation)>("PlayAnimation");
}

void AnimationManager::LoadAnimsIntoDictionary()
{
    // The groups keep pointers into m_AnimationList, so the list must not grow or shrink once this
    // has run.
    if (!m_AnimationDictionary.empty())
        return;
    for (AnimationItem& item : m_AnimationList) {
        const auto [name, suffix] = GetAnimationNameAndSuffix(item.m_Name);
        std::unique_ptr<AnimationGrouping>& group = m_AnimationDictionary[std::string(name)];
        if (!group)
            group = std::make_unique<AnimationGrouping>();
        group->AddAnim(item, suffix);
    }
    // A second pass is needed because an item may link to a group that comes later in the list.
    for (const auto& [name, group] : m_AnimationDictionary)
        group->LookupLinkedAnim(*this);
}

void AnimationManager::PreLoadAnimation(const Ref<AnimationPlayer>& animation)
{
    LoadAnimsIntoDictionary();
    m_Animation = animation;
    for (const auto& [name, group] : m_AnimationDictionary)
        group->PreLoadAnimations(*m_Animation, name);
}

void AnimationManager::PlayAnimation(std::string_view animName, bool playInstant)
{
    const std::string_view groupName = GetAnimationNameAndSuffix(animName).name;
    AnimationGrouping* group = FindAnimation(groupName);
    if (!m_Animation || !group)
        return;
    // This must come before the stop and the change of m_CurrentAnimation below, as it asks which
    // group is current and whether it still plays.
    const AnimationGrouping* previous = LeaveCurrentGroup(*group);
    const Ref<AnimationState> state = m_Animation->State(animName);
    if (!state)
        return;
    // The caller's text may be the very CurrentAnimation that changes below.
    const std::string& name = state->Name();

    // `previous` was settled before this stop, so a restart that is not instant still goes through
    // the group's lead-out.
    if (m_CurrentAnimation == name && group->IsAnimPlaying(*m_Animation, false))
        m_Animation->Stop(name);
    // PlayLeadClips looks up the lead-out by m_CurrentAnimation, which must therefore still hold
    // the old name here.
    const ePLayType type = PlayLeadClips(previous, *group, name, playInstant);
    m_CurrentAnimation = name;
    // The lead-out is queued only behind a clip that plays once and was really started. For other
    // wrap modes it waits until another play leaves the group.
    if (PlayAnimation(type, group->GetRandomAnim()) && state->GetWrapMode() == WrapMode::Once && HasState(name, "_Out"))
        PlayAnimation(ePLayType::Queue, group->animOut);
}

AnimationGrouping* AnimationManager::LeaveCurrentGroup(AnimationGrouping& next)
{
    // A variant number carried over from an earlier link is dropped unless the group being left is
    // the one linked to `next`. Without a current group it stays.
    AnimationGrouping* current = FindAnimation(m_CurrentAnimation);
    if (current && current->linkedAnim != &next)
        next.nextAnimVariation = AnimationGrouping::kNoVariation;
    return current && current->IsAnimPlaying(*m_Animation, false) ? current : nullptr;
}

// When not instant, a lead-out is cross-faded in, a lead-in is queued behind it, and the main clip
// gets Queue. With only one of the two, that one is cross-faded in and the main clip gets
// CrossFadeQueue. With neither, the main clip itself gets CrossFade.
AnimationManager::ePLayType AnimationManager::PlayLeadClips(const AnimationGrouping* from, const AnimationGrouping& to,
                                                            std::string_view animName, bool playInstant)
{
    const bool leadsOut = !playInstant && from && HasState(m_CurrentAnimation, "_Out");
    if (leadsOut)
        PlayAnimation(ePLayType::CrossFade, from->animOut);

    const ePLayType first = playInstant ? ePLayType::Play : ePLayType::CrossFade;
    if (!HasState(animName, "_In"))
        return leadsOut ? ePLayType::CrossFadeQueue : first;
    PlayAnimation(leadsOut ? ePLayType::Queue : first, to.animIn);
    return leadsOut ? ePLayType::Queue : ePLayType::CrossFadeQueue;
}

// Needs m_Animation to be set, which PlayAnimation checks before it gets here.
bool AnimationManager::HasState(std::string_view name, std::string_view suffix)
{
    return bool(m_Animation->State(m_StateName.assign(name).append(suffix)));
}

void AnimationManager::PlayAnimation(ePLayType type, std::string_view name)
{
    // The suffix is cut off, so "Run_In" also plays the main clip of Run.
    if (const AnimationGrouping* group = FindAnimation(GetAnimationNameAndSuffix(name).name))
        PlayAnimation(type, group->anim);
}

bool AnimationManager::PlayAnimation(ePLayType type, const AnimationItem* item)
{
    // A null item is allowed, since GetRandomAnim and a group's missing clips can give one. It
    // counts as not played.
    const Ref<AnimationState> state = item ? GetAnimationState(item->m_Name) : nullptr;
    if (!state)
        return false;
    // The settings are applied on each play, which is how a speed set on the group reaches the
    // player.
    state->SetWrapMode(item->m_Loop);
    state->SetSpeed(item->m_Speed);
    // With nothing playing there is nothing to fade from or wait for, so each type becomes a plain
    // Play.
    switch (m_Animation->IsPlaying() ? type : ePLayType::Play) {
    case ePLayType::Play: m_Animation->Play(item->m_Name); break;
    case ePLayType::CrossFade: m_Animation->CrossFade(item->m_Name, item->m_BlendTime); break;
    case ePLayType::Queue: m_Animation->PlayQueued(item->m_Name); break;
    case ePLayType::CrossFadeQueue: m_Animation->CrossFadeQueued(item->m_Name, item->m_BlendTime); break;
    }
    return true;
}

void AnimationManager::Stop()
{
    if (m_Animation) {
        m_Animation->SetWrapMode(WrapMode::Default);
        m_Animation->Stop();
    }
    m_CurrentAnimation.clear();
}

AnimationGrouping* AnimationManager::FindAnimation(std::string_view animName)
{
    const auto found = m_AnimationDictionary.find(animName);
    return found == m_AnimationDictionary.end() ? nullptr : found->second.get();
}

Ref<AnimationClip> AnimationManager::FindAnimationClip(std::string_view animName)
{
    const AnimationGrouping* group = FindAnimation(animName);
    // A group may consist of lead clips or variants alone, and then has no main clip to give.
    return group && group->anim ? group->anim->m_Clip : nullptr;
}

Ref<AnimationState> AnimationManager::GetAnimationState(std::string_view name) const
{
    return m_Animation ? m_Animation->State(name) : nullptr;
}

float AnimationManager::GetAnimationLength(std::string_view name) const
{
    const Ref<AnimationState> state = GetAnimationState(name);
    return state ? state->Length() : 0;
}

bool AnimationManager::IsPlayingTypeOf(std::string_view name)
{
    const AnimationGrouping* group = FindAnimation(name);
    return group && m_Animation && group->IsAnimPlaying(*m_Animation, true);
}

void AnimationManager::DebugPlaying() const
{
    // Needs the player from PreLoadAnimation as soon as there are groups, because they take it by
    // reference.
    for (const auto& [name, group] : m_AnimationDictionary)
        group->DebugIsAnimPlaying(*m_Animation, true);
}

}  // namespace grumm
