#pragma once

#include "presentation/animation/AnimationGrouping.h"

namespace grumm {

// Plays a rig's clips by group: the last group's lead-out, then the new one's lead-in, then its main clip or a variant.
// A name without a group or a clip is ignored.
class AnimationManager : public Component {
    TYPE(AnimationManager, Component);

public:
    enum class ePLayType { Play, CrossFade, Queue, CrossFadeQueue };

    // Drives `animation` from now on, and gives it every group's clips.
    void PreLoadAnimation(const Ref<AnimationPlayer>& animation);
    const Ref<AnimationPlayer>& Animation() const { return m_Animation; }

    // An instant play has no cross-fade and no lead-out before it. Playing the current group again restarts it.
    void PlayAnimation(std::string_view animName, bool playInstant = false);
    void PlayAnimationInstant(std::string_view animName) { PlayAnimation(animName, true); }
    // These three play a single clip, the group's main one or `item`, and leave CurrentAnimation as it is.
    void PlayAnimationQueued(std::string_view name) { PlayAnimation(ePLayType::CrossFadeQueue, name); }
    void PlayAnimation(ePLayType type, std::string_view name);
    bool PlayAnimation(ePLayType type, const AnimationItem* item);
    void Stop();
    // There is never anything to clear: each new play drops the player's queue.
    void ClearQueue() {}

    const std::string& CurrentAnimation() const { return m_CurrentAnimation; }
    // By the group's name; null when there is none.
    AnimationGrouping* FindAnimation(std::string_view animName);
    bool AnimationExists(std::string_view animName) const { return m_AnimationDictionary.contains(animName); }
    Ref<AnimationClip> FindAnimationClip(std::string_view animName);

    Ref<AnimationState> GetAnimationState(std::string_view name) const;
    // In seconds; 0 when there is no such clip.
    float GetAnimationLength(std::string_view name) const;
    float AnimationTime(std::string_view name) const { return GetAnimationLength(name); }
    bool IsPlayingAnyAnim() const { return m_Animation && m_Animation->IsPlaying(); }
    bool IsPlaying(std::string_view name) const { return m_Animation && m_Animation->IsPlaying(name); }
    // Whether any clip of that group is playing.
    bool IsPlayingTypeOf(std::string_view name);
    void DebugPlaying() const;

private:
    void OnFirstFrame() override { LoadAnimsIntoDictionary(); }
    void LoadAnimsIntoDictionary();
    // The current group, unless it has played out.
    AnimationGrouping* LeaveCurrentGroup(AnimationGrouping& next);
    // Plays what comes before the main clip, and says how that is to follow.
    ePLayType PlayLeadClips(const AnimationGrouping* from, const AnimationGrouping& to, std::string_view animName,
                            bool playInstant);
    bool HasState(std::string_view name, std::string_view suffix);

    std::vector<AnimationItem> m_AnimationList;  // the groups point into it
    Ref<AnimationPlayer> m_Animation;
    OrderedMap<std::string, std::unique_ptr<AnimationGrouping>> m_AnimationDictionary;
    std::string m_CurrentAnimation;
    std::string m_StateName;  // kept for its memory
};

}  // namespace grumm
