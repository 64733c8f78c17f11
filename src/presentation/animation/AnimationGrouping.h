#pragma once

#include "base/collections/ShuffleBag.h"
#include "engine/animation/AnimationPlayer.h"

namespace grumm {

class AnimationManager;

// One authored clip. Its name gives its group and role: Run, Run_In, Run_Out, Run_Variant1.
struct AnimationItem {
    RECORD(AnimationItem);

    std::string m_Name;
    Ref<AnimationClip> m_Clip;
    float m_BlendTime = 0.1f;  // seconds
    WrapMode m_Loop = WrapMode::Default;
    float m_Speed = 1;
    float m_variantWeighting = 1;
    std::string linkedAnimName;  // the group whose next play takes the variant chosen here
};

// A main clip with its optional lead-in, lead-out and weighted variants. The items belong to the AnimationManager.
class AnimationGrouping {
public:
    static constexpr int kNoVariation = -1;

    void AddAnim(AnimationItem& item, std::string_view suffix);
    // True when that leaves the group without clips.
    bool removeAnim(const AnimationItem& item);
    void LookupLinkedAnim(AnimationManager& manager);
    // Gives the player the clips that it lacks, and fills the bag of the weighted choice.
    void PreLoadAnimations(AnimationPlayer& player, std::string_view groupName);

    // The main item or a variant; null when a linked group chose one that this group lacks.
    AnimationItem* GetRandomAnim();
    AnimationItem* GetAnimFromSuffix(std::string_view suffix) const;
    // Counts from the next play.
    void SetAnimGroupSpeed(float speed);

    bool IsAnimPlaying(const AnimationPlayer& player, bool checkInAndOut) const;
    void DebugIsAnimPlaying(const AnimationPlayer& player, bool checkInAndOut) const;

    AnimationItem* animIn = nullptr;
    AnimationItem* anim = nullptr;
    AnimationItem* animOut = nullptr;
    AnimationItem* activeAnim = nullptr;
    AnimationGrouping* linkedAnim = nullptr;
    int nextAnimVariation = kNoVariation;  // 0 is the main item, and k the k-th variant
    std::vector<AnimationItem*> variations;

private:
    template <class Action>
    void ForEachItem(bool inAndOut, Action action) const;
    void FillBag();

    std::optional<ShuffleBag<int>> weightShuffle;
};

// "Run_In" is {"Run", "In"}. A name that ends in no role, such as "Sky_Cycle", has no suffix.
struct AnimationNameAndSuffix {
    std::string_view name;
    std::string_view suffix;
};
AnimationNameAndSuffix GetAnimationNameAndSuffix(std::string_view clipName);

}  // namespace grumm
