/*
 * Shows the active hunt on a menu page, on an end-flow page, in a message about a new week and in
 * a token counter. All of them ask WeeklyHuntMgr for the hunt or its current week, and the first
 * three fill their tables through HuntWeekTile and empty them on hiding. The end-flow page and the
 * message remember their hunt by a weak pointer, so they neither keep it alive nor touch it once
 * it is gone.
 */
#include "metagame/hunts/HuntPages.h"

#include "base/scene/Generic.h"
#include "engine/render/effects/ParticleSystem.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/tween/Tween.h"
#include "metagame/hunts/HuntWeekTile.h"
#include "metagame/hunts/WeeklyHuntMgr.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {
namespace {

const TimeSpan kLastHourOfWeek = TimeSpan::FromHours(1);

Hunt* ActiveHunt()
{
    const Ref<WeeklyHuntMgr> hunts = WeeklyHuntMgr::Instance();
    return hunts ? hunts->ActiveHunt() : nullptr;
}

HuntWeek* CurrentWeek()
{
    const Ref<WeeklyHuntMgr> hunts = WeeklyHuntMgr::Instance();
    return hunts ? hunts->FindActiveHuntWeek() : nullptr;
}

}  // namespace

DESCRIBE(HuntMainMenuPage)
{
    FIELD(m_ActiveHuntRoot);
    FIELD(m_NoHuntRoot);
    FIELD(m_FinishedHuntRoot);
    FIELD(m_Table);
    FIELD(m_HuntTileTemplate);
}

void HuntMainMenuPage::ShowMenu_InvokeNextFrame()
{
    Hunt* hunt = ActiveHunt();
    // A hunt without a current week shows the finished root together with the active one.
    m_NoHuntRoot->SetActive(hunt == nullptr);
    m_ActiveHuntRoot->SetActive(hunt != nullptr);
    m_FinishedHuntRoot->SetActive(hunt != nullptr && !hunt->IsActive());
    if (hunt)
        HuntWeekTile::SetupHuntTable(m_HuntTileTemplate, *hunt, m_Table);
}

void HuntMainMenuPage::HideMenu()
{
    Super::HideMenu();
    Generic::DestroyChildren(m_Table);
}

void HuntMainMenuPage::ViewChange(bool isInView)
{
    if (isInView)
        ShowMenu_InvokeNextFrame();
}

DESCRIBE(HuntEndFlowPage)
{
    FIELD(m_Table);
    FIELD(m_HuntTileTemplate);
    FIELD(m_ContinueButtonRoot);
}

bool HuntEndFlowPage::NeedToShow() const
{
    // Only the current week decides whether the page is needed, whereas AllCollected looks at
    // every week of the hunt.
    const HuntWeek* week = CurrentWeek();
    return week && week->HasReachedTarget() && !week->RewardCollected();
}

void HuntEndFlowPage::ShowMenu()
{
    Super::ShowMenu();
    Hunt* hunt = ActiveHunt();
    m_ActiveHunt = hunt ? hunt->weak_from_this() : std::weak_ptr<Hunt>();
    m_ContinueButtonRoot->SetActive(false);
    if (hunt)
        HuntWeekTile::SetupHuntTable(m_HuntTileTemplate, *hunt, m_Table);
}

void HuntEndFlowPage::HideMenu()
{
    Super::HideMenu();
    Generic::DestroyChildren(m_Table);
}

void HuntEndFlowPage::ViewChange(bool isInView)
{
    if (isInView)
        ShowMenu();
}

bool HuntEndFlowPage::AllCollected() const
{
    const std::shared_ptr<Hunt> hunt = m_ActiveHunt.lock();
    // A hunt that no longer exists counts as collected, so the player is not held on the page.
    return !hunt || hunt->CollectedAllCompletedWeeks();
}

void HuntEndFlowPage::Next()
{
    // Checked here as well as for the button, so no other call to Next can leave a reward behind.
    if (AllCollected())
        Super::Next();
}

void HuntEndFlowPage::OnFrame()
{
    if (IsScreenActive())
        m_ContinueButtonRoot->SetActive(AllCollected());
}

DESCRIBE(HuntStartedMessage)
{
    FIELD(m_HeadlineLabel);
    FIELD(m_WeekTable);
    FIELD(m_HuntWeekTileTemplate);
}

bool HuntStartedMessage::ReadyToDisplayMessage()
{
    const HuntWeek* week = CurrentWeek();
    if (!ActiveHunt() || !week)
        return false;
    // A test message skips the checks on progress and remaining time, but still needs a hunt with
    // a current week.
    if (m_TestMessagePending)
        return true;
    // A single token does not stop the announcement; two do.
    if (week->RewardCollected() || week->HasReachedTarget() || week->Progress() > 1 || week->NotifiedOfStart())
        return false;
    return week->EndDateUTC() - DateTime::UtcNow() > kLastHourOfWeek;
}

std::any HuntStartedMessage::OnTestMessage()
{
    m_TestMessagePending = true;
    return {};
}

void HuntStartedMessage::ShowMenu_InvokeNextFrame()
{
    Hunt* hunt = ActiveHunt();
    HuntWeek* week = CurrentWeek();
    if (!hunt || !week)
        return;
    m_TargetHunt = hunt->weak_from_this();
    // The week is kept by index and looked up again on hiding, once the hunt is known to exist
    // still.
    m_TargetWeek = hunt->GetWeekIndex(*week);
    m_HeadlineLabel->SetText(Localise(hunt->IsLastWeek(*week) ? "Hunt_FinalWeek" : "Hunt_NewWeek"));
    HuntWeekTile::SetupHuntTable(m_HuntWeekTileTemplate, *hunt, m_WeekTable);
}

void HuntStartedMessage::HideMenu()
{
    Super::HideMenu();
    // The flag is set on closing, for the week that was shown. The current week may have changed
    // while the message was open.
    if (const std::shared_ptr<Hunt> hunt = m_TargetHunt.lock(); hunt && m_TargetWeek >= 0)
        hunt->GetWeek(m_TargetWeek).SetNotifiedOfStart(true);
    m_TestMessagePending = false;
    Generic::DestroyChildren(m_WeekTable);
}

DESCRIBE(WeeklyHuntHud)
{
    FIELD(m_Root);
    FIELD(m_CounterLabel);
    FIELD(m_PickupTweens);
    FIELD(m_PickupParticles);
}

void WeeklyHuntHud::OnFirstFrame()
{
    WeeklyHuntMgr::Instance()->OnTokenPickup.Subscribe(this, &WeeklyHuntHud::OnPickup);
}

void WeeklyHuntHud::OnActivated()
{
    // Visibility is decided on activation only; the label and the pickup effects then follow the
    // root's state.
    m_Root->SetActive(CurrentWeek() != nullptr);
    UpdateLabel();
}

void WeeklyHuntHud::UpdateLabel()
{
    const HuntWeek* week = CurrentWeek();
    if (week && m_Root->IsActiveSelf())
        m_CounterLabel->SetText(Format("{0}/{1}", week->Progress(), week->GetReward().TargetTokens));
}

void WeeklyHuntHud::OnPickup()
{
    if (!m_Root->IsActiveSelf())
        return;
    // Each pickup rewinds the tweens, so a token found while they are still running starts the
    // effect afresh.
    for (const Ref<Tween>& tween : m_PickupTweens) {
        tween->PlayForward();
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    }
    for (const Ref<ParticleSystem>& particles : m_PickupParticles)
        particles->Play(WithChildren::Yes);
    UpdateLabel();
}

}  // namespace grumm
