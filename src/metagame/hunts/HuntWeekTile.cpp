/*
 * Fills a table with one tile for each week of a hunt, each tile holding three alternative looks
 * of which one is visible. SetupHuntTable makes the copies, then SetWeek picks the look by the
 * week's activity and fills its widgets. A tile keeps a weak reference to the hunt and an index,
 * and finds the week afresh on each use, so it may outlive the hunt. Until SetWeek has run, the
 * collect and per-frame code does nothing.
 */
#include "metagame/hunts/HuntWeekTile.h"

#include "base/scene/Generic.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Arranger.h"
#include "metagame/hunts/WeeklyHuntMgr.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/UI.h"
#include "ui/widgets/progress/ClippedProgressBar.h"
#include "ui/widgets/progress/TimeLeftFixedWidthUI.h"

namespace grumm {
namespace {

template <class T>
void Show(const Ref<T>& widget, bool visible)
{
    if (widget)
        widget->GetObject().SetActive(visible);
}

void SetText(const Ref<Label>& label, std::string_view text)
{
    if (label)
        label->SetText(text);
}

}  // namespace

DESCRIBE(HuntWeekSubTile)
{
    FIELD(m_Root);
    FIELD(m_Title);
    FIELD(m_RewardName);
    FIELD(m_RewardSprite);
    FIELD(m_ProgressBar);
    FIELD(m_ProgressLabels);
    FIELD(m_CollectButton);
    FIELD(m_CompleteSprite);
    FIELD(m_IncompleteSprite);
    FIELD(m_TimeLeft);
    FIELD(m_PendingTarget);
}

// m_Hunt, m_WeekIndex and m_ActiveTile are not listed because SetWeek sets them at run time.
// m_ActiveTile points into the tile itself, so it has to be set on each copy and never taken from
// the template.
DESCRIBE(HuntWeekTile)
{
    FIELD(m_RootPrevious);
    FIELD(m_RootActive);
    FIELD(m_RootPending);
    FIELD(m_AbsentAlpha);
    METHOD(OnCollectCallback);
}

void HuntWeekTile::SetupHuntTable(const Ref<SceneObject>& tileTemplate, Hunt& hunt, const Ref<SceneObject>& table)
{
    // The old tiles go first, so the table can be set up again without the weeks piling up.
    Generic::DestroyChildren(table);
    for (int index = 0; index < hunt.NumWeeks(); ++index) {
        const Ref<SceneObject> copy = Instantiate(tileTemplate, table->GetTransform());
        copy->SetName(Format("{0} {1}", tileTemplate->Name(), index + 1));
        Generic::ObjectLocalReset(copy);
        copy->SetActive(true);
        // The template must carry a HuntWeekTile, as the result is used unchecked. The index
        // counts from 0, while names and titles count from 1.
        copy->GetComponent<HuntWeekTile>()->SetWeek(hunt.GetWeek(index), index);
    }
    if (const Ref<Arranger> arranger = table->GetComponent<Arranger>())
        arranger->Reposition();
}

// The local shared_ptr is gone on return, so use the pointer at once and do not store it.
HuntWeek* HuntWeekTile::TargetWeek() const
{
    const std::shared_ptr<Hunt> hunt = m_Hunt.lock();
    return hunt && m_WeekIndex >= 0 && m_WeekIndex < hunt->NumWeeks() ? &hunt->GetWeek(m_WeekIndex) : nullptr;
}

// Takes an int because the header only forward-declares HuntWeek, whose nested enum cannot be
// named there. A value outside the enum gets the pending look.
HuntWeekSubTile& HuntWeekTile::LookOf(int activity)
{
    switch (HuntWeek::eActivity(activity)) {
    case HuntWeek::eActivity::Previous: return m_RootPrevious;
    case HuntWeek::eActivity::Current: return m_RootActive;
    case HuntWeek::eActivity::Pending: break;
    }
    return m_RootPending;
}

void HuntWeekTile::SetWeek(HuntWeek& week, int weekIndex)
{
    m_Hunt = week.ParentHunt().weak_from_this();
    m_WeekIndex = weekIndex;
    m_ActiveTile = &LookOf(int(week.Activity()));
    for (HuntWeekSubTile* look : {&m_RootPrevious, &m_RootActive, &m_RootPending})
        Show(look->m_Root, look == m_ActiveTile);
    HuntWeekSubTile& tile = *m_ActiveTile;
    const Reward& reward = week.GetReward();
    SetText(tile.m_Title, Localise("Week_X", weekIndex + 1));
    // A week to come needs only its title and target, so the rest of the look is left untouched.
    if (week.Activity() == HuntWeek::eActivity::Pending) {
        SetText(tile.m_PendingTarget, Localise("Hunt_CollectXToken", reward.TargetTokens));
        return;
    }
    if (const std::optional<RewardUIData> looks = WeeklyHuntMgr::Instance()->GetRewardUIData(reward)) {
        const bool single = reward.Amount == 1;
        SetText(tile.m_RewardName, single ? Localise("Hunt_RewardName_Singular", Localise(looks->LocalisedNameSingular))
                                          : Localise("Hunt_RewardName_Plural", LocaliseNumber(reward.Amount),
                                                     Localise(looks->LocalisedNamePlural)));
        if (tile.m_RewardSprite)
            UI::Instance()->SetSprite(tile.m_RewardSprite,
                                      single ? looks->SpriteNameSingle : looks->SpriteNameMultiple);
    }
    for (const Ref<Label>& label : tile.m_ProgressLabels)
        SetText(label, Format("{0}/{1}", week.Progress(), reward.TargetTokens));
    if (tile.m_ProgressBar) {
        // 3 tokens of 12 fill a quarter of the bar. The lower bound of 1 keeps a target of 0 from
        // dividing by zero, and Clamp01 holds progress past the target at a full bar.
        tile.m_ProgressBar->SetValue(Clamp01(float(week.Progress()) / float(std::max(reward.TargetTokens, 1))));
        tile.m_ProgressBar->ForceAnimationEnd();
    }
    Show(tile.m_TimeLeft, week.Activity() == HuntWeek::eActivity::Current);
    // If the first week taken part in has index 2, the past weeks 0 and 1 are absent.
    const bool absent =
        week.Activity() == HuntWeek::eActivity::Previous && weekIndex < week.ParentHunt().FirstWeekTakenPart();
    if (const Ref<Widget> look = tile.m_Root ? tile.m_Root->GetComponent<Widget>() : Ref<Widget>())
        look->SetAlpha(absent ? m_AbsentAlpha : 1);
    Show(tile.m_IncompleteSprite, week.Activity() == HuntWeek::eActivity::Previous && !absent &&
                                      !week.RewardCollected() && !week.HasReachedTarget());
    // Needs m_Hunt, m_WeekIndex and m_ActiveTile, which were set above.
    UpdateCollectButton();
    if (tile.m_CollectButton)
        tile.m_CollectButton->OnClicked().Set(this, &HuntWeekTile::OnCollectCallback);
}

// Button and bar exclude each other: the button stands in for the bar while a reached target waits
// to be collected. After collection the bar returns, together with the complete mark.
void HuntWeekTile::UpdateCollectButton()
{
    const HuntWeek* week = TargetWeek();
    if (!week || !m_ActiveTile)
        return;
    const bool collectable = !week->RewardCollected() && week->HasReachedTarget();
    Show(m_ActiveTile->m_CollectButton, collectable);
    Show(m_ActiveTile->m_ProgressBar, !collectable);
    Show(m_ActiveTile->m_CompleteSprite, week->RewardCollected());
}

void HuntWeekTile::OnCollectCallback()
{
    // CollectReward leaves the marking to a callback of the rewards page, so the week may still
    // read as uncollected in the update below. The button needs another update once the callback
    // has run.
    if (HuntWeek* week = TargetWeek())
        WeeklyHuntMgr::Instance()->CollectReward(*week);
    UpdateCollectButton();
}

void HuntWeekTile::OnFrame()
{
    const HuntWeek* week = TargetWeek();
    if (!week || !m_ActiveTile || !m_ActiveTile->m_TimeLeft)
        return;
    // Both times are in UTC, so the player's time zone does not matter. At exactly zero the
    // countdown is hidden.
    const TimeSpan left = week->EndDateUTC() - DateTime::UtcNow();
    Show(m_ActiveTile->m_TimeLeft, left > TimeSpan::Zero());
    if (left > TimeSpan::Zero())
        m_ActiveTile->m_TimeLeft->UpdateTimeLeft(left);
}

}  // namespace grumm
