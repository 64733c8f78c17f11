/*
 * Sorts the clips of a group into main, lead-in, lead-out and variants by the suffix of their
 * names, registers them with a player, and picks which one to play. The AnimationManager adds all
 * items first, since LookupLinkedAnim can only find groups that exist by then. PreLoadAnimations
 * then fills the bag from which GetRandomAnim draws. A drawn number is shared with the linked
 * group, so that both play the same variant.
 */
#include "presentation/animation/AnimationGrouping.h"

#include "engine/core/Strings.h"
#include "presentation/animation/AnimationManager.h"

namespace grumm {

namespace {

constexpr int kTicketCount = 10;

enum class Role { Main, In, Out, Variant };

// Only the start of a variant's suffix is compared, so "Variant1" and "variant12" both match,
// while "in" and "out" must match whole. Whatever is left, an empty suffix included, counts as
// Main.
Role RoleOf(std::string_view suffix)
{
    constexpr std::string_view kVariant = "variant";
    if (EqualsIgnoreCase(suffix.substr(0, kVariant.size()), kVariant))
        return Role::Variant;
    return EqualsIgnoreCase(suffix, "in") ? Role::In : EqualsIgnoreCase(suffix, "out") ? Role::Out : Role::Main;
}

void Register(AnimationPlayer& player, const AnimationItem* item, std::string_view name)
{
    // A name that the player already knows is left alone, so preloading the same player again
    // neither adds nor starts a clip twice.
    if (!item || !item->m_Clip || player.State(name))
        return;
    player.AddClip(item->m_Clip, name);
    player.State(name)->SetWrapMode(item->m_Loop);
    player.Play(name);
}

}  // namespace

DESCRIBE(AnimationItem)
{
    FIELD(m_Name);
    FIELD(m_Clip);
    FIELD(m_BlendTime);
    FIELD(m_Loop);
    FIELD(m_Speed);
    FIELD(m_variantWeighting);
    FIELD(linkedAnimName);
}

AnimationNameAndSuffix GetAnimationNameAndSuffix(std::string_view clipName)
{
    // Only the last underscore counts: "Sky_Run_In" gives {"Sky_Run", "In"}. Both views point into
    // the caller's text and are valid only as long as it is.
    const size_t cut = clipName.rfind('_');
    if (cut == clipName.npos || RoleOf(clipName.substr(cut + 1)) == Role::Main)
        return {clipName, {}};
    return {clipName.substr(0, cut), clipName.substr(cut + 1)};
}

// With inAndOut false the main item comes first and the variants follow in order. FillBag numbers
// its choices by that order, and GetRandomAnim reads them back by it.
template <class Action>
void AnimationGrouping::ForEachItem(bool inAndOut, Action action) const
{
    for (AnimationItem* item : {inAndOut ? animIn : nullptr, anim, inAndOut ? animOut : nullptr}) {
        if (item)
            action(*item);
    }
    for (AnimationItem* variant : variations)
        action(*variant);
}

void AnimationGrouping::AddAnim(AnimationItem& item, std::string_view suffix)
{
    const Role role = RoleOf(suffix);
    switch (role) {
    case Role::Main: anim = &item; break;
    case Role::In: animIn = &item; break;
    case Role::Out: animOut = &item; break;
    case Role::Variant: variations.push_back(&item); break;
    }
    // The main clip always becomes the active one, while a lead-in or lead-out does so only as
    // long as there is none. A variant never does.
    if (role == Role::Main || (role != Role::Variant && !activeAnim))
        activeAnim = &item;

    if (!anim)
        return;
    // This runs on each add, so the variants get the main clip's settings whether they come before
    // or after it. Their weights stay their own.
    for (AnimationItem* variant : variations) {
        variant->m_Loop = anim->m_Loop;
        variant->m_Speed = anim->m_Speed;
        variant->m_BlendTime = anim->m_BlendTime;
    }
}

bool AnimationGrouping::removeAnim(const AnimationItem& item)
{
    for (AnimationItem** role : {&animIn, &anim, &animOut, &activeAnim}) {
        if (*role == &item)
            *role = nullptr;
    }
    std::erase(variations, &item);
    return !animIn && !anim && !animOut && variations.empty();
}

void AnimationGrouping::LookupLinkedAnim(AnimationManager& manager)
{
    linkedAnim = anim ? manager.FindAnimation(anim->linkedAnimName) : nullptr;
}

void AnimationGrouping::PreLoadAnimations(AnimationPlayer& player, std::string_view groupName)
{
    Register(player, animIn, Format("{0}_In", groupName));
    Register(player, anim, groupName);
    Register(player, animOut, Format("{0}_Out", groupName));
    // The numbers come from the position in variations, counted from 1, and not from the item's
    // own name.
    for (int number = 1; const AnimationItem* variant : variations)
        Register(player, variant, Format("{0}_Variant{1}", groupName, number++));

    if (variations.empty())
        return;
    // Choice 0 stands for the main clip, so a bag cannot be filled without one. A group without
    // variants returned above and needs no bag.
    if (!anim)
        throw ContentError(Format("The animation group {0} has variants but no main clip", groupName));
    FillBag();
}

void AnimationGrouping::FillBag()
{
    float total = 0;
    ForEachItem(false, [&](const AnimationItem& item) { total += item.m_variantWeighting; });

    std::vector<int> tickets;
    int choice = 0;
    ForEachItem(false, [&](const AnimationItem& item) {
        // With a main clip and two variants of weight 1 each, a share is 10 * 1 / 3, cut to 3.
        // That makes nine tickets, and the resize below adds a tenth for choice 0. An item whose
        // share is below one ticket gets none: a variant of 0.1 beside a main clip of 2 comes to
        // 0.47, so this bag never draws it.
        const int share = TruncateToInt(kTicketCount * item.m_variantWeighting / total);
        tickets.insert(tickets.end(), std::clamp(share, 0, kTicketCount), choice++);
    });
    tickets.resize(kTicketCount, 0);  // what rounding left over goes to the main clip
    weightShuffle.emplace(std::move(tickets));
}

AnimationItem* AnimationGrouping::GetRandomAnim()
{
    // The carried choice is taken and reset in one step, even if this group has no bag, so it
    // holds for one play at most.
    const int carried = std::exchange(nextAnimVariation, kNoVariation);
    if (!weightShuffle)
        return anim;
    // A carried choice leaves the bag untouched. It is also passed on below, so a chain of linked
    // groups keeps the same number.
    const int choice = carried != kNoVariation ? carried : weightShuffle->Next();
    if (linkedAnim)
        linkedAnim->nextAnimVariation = choice;
    // Choice 2 is variations[1], as 0 is taken by the main item. The bound matters for a carried
    // choice, which may come from a group with more variants.
    return choice == 0 ? anim : choice <= std::ssize(variations) ? variations[choice - 1] : nullptr;
}

AnimationItem* AnimationGrouping::GetAnimFromSuffix(std::string_view suffix) const
{
    const Role role = RoleOf(suffix);
    // A variant suffix gives the main item, just as an unknown one does.
    return role == Role::In ? animIn : role == Role::Out ? animOut : anim;
}

void AnimationGrouping::SetAnimGroupSpeed(float speed)
{
    ForEachItem(true, [&](AnimationItem& item) { item.m_Speed = speed; });
}

bool AnimationGrouping::IsAnimPlaying(const AnimationPlayer& player, bool checkInAndOut) const
{
    bool playing = false;
    ForEachItem(checkInAndOut, [&](const AnimationItem& item) { playing = playing || player.IsPlaying(item.m_Name); });
    return playing;
}

void AnimationGrouping::DebugIsAnimPlaying(const AnimationPlayer& player, bool checkInAndOut) const
{
    ForEachItem(checkInAndOut, [&](const AnimationItem& item) {
        if (player.IsPlaying(item.m_Name))
            Log::Info(item.m_Name, &player);
    });
}

}  // namespace grumm
