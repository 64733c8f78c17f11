/*
 * Credits the completed missions card by card, working from the front of the manager's list. A
 * chain of callbacks drives it: a ball lands and pays a point, the next ball or the gem starts,
 * then the card leaves and the slide of the remaining ones begins the next. The state goes from
 * Intro through ProcessMissions to Complete, and a tap moves it on early. Two counters tell how
 * far the front card has got, so that CreditTheRest can pay exactly what is still owed.
 */
#include "metagame/results/GoalsEndScreen.h"

#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/missions/display/MissionsPage.h"
#include "metagame/missions/display/SpeedLevelWidgets.h"
#include "ui/widgets/progress/VariableSegmentedProgress.h"

namespace grumm {

namespace {

constexpr int kMostCardsShown = 8;

// The manager's own list: a mission leaves it when it has been credited.
std::vector<MissionPtr>& Uncredited()
{
    return MissionManager::Instance()->GetCompletedLastRun();
}

}  // namespace

DESCRIBE(GoalsEndScreen)
{
    FIELD(m_MissionPage);
    FIELD(m_ActiveMissionsTween);
    FIELD(m_CompletedTween);
    FIELD(m_CompletedDisplay);
    FIELD(m_GemContainer);
    FIELD(m_GemAudio);
    FIELD(m_GemEffect);
    FIELD(m_GemFallSound);
    FIELD(m_QuestSpeedLevel);
    METHOD(IntroComplete);
}

bool GoalsEndScreen::NeedToShow() const
{
    return !Uncredited().empty();
}

void GoalsEndScreen::ShowMenu()
{
    Super::ShowMenu();
    m_ActiveMissionsTween->GetObject().SetActive(false);
    m_CompletedTween->GetObject().SetActive(false);
    m_ExpectingCardSlideEvent = false;
    m_AnimatedPointsStarted = m_AnimatedPointsAwarded = 0;
    m_State = State::Intro;

    // One mission may have been completed twice, and each card needs a name of its own.
    for (int index = 0; const MissionPtr& mission : Uncredited())
        mission->m_Name += Format("_{0}", index++);
    m_CompletedDisplay->SetVisibleLimit(kMostCardsShown);
    // HideMenu leaves the subscription in place, so without this a second showing would handle
    // each slide twice.
    m_CompletedDisplay->OnCardSlideComplete.Unsubscribe(this, &GoalsEndScreen::_CardSlideComplete);
    m_CompletedDisplay->OnCardSlideComplete.Subscribe(this, &GoalsEndScreen::_CardSlideComplete);
    m_CompletedDisplay->Init(Uncredited(), false, true);
}

void GoalsEndScreen::ShowMenu_InvokeNextFrame()
{
    // The list can have been emptied between stacking and showing the page; then there is nothing
    // to animate and the page goes straight to its final state.
    if (Uncredited().empty()) {
        _ProcessingComplete();
        return;
    }
    m_CompletedTween->GetObject().SetActive(true);
    m_CompletedTween->Replay();
}

void GoalsEndScreen::HideMenu()
{
    // Shown again, the page would start a half-credited card from its first ball.
    if (std::exchange(m_State, State::Complete) == State::ProcessMissions)
        CreditTheRest();
    Super::HideMenu();
    m_CompletedDisplay->Clear();
    m_PointTweeningCard = nullptr;
}

void GoalsEndScreen::ViewChange(bool isInView)
{
    if (isInView)
        m_QuestSpeedLevel->ResetUI();
}

void GoalsEndScreen::Next()
{
    switch (m_State) {
    case State::Intro: IntroComplete(); break;
    case State::ProcessMissions: _ProcessingComplete(); break;
    case State::Complete: Leave(); break;
    }
}

void GoalsEndScreen::Leave()
{
    MissionManager::Instance()->ClearSessionList();
    MissionManager::Instance()->ResetSessionProgress();
    // The page is hidden before the boxes are opened, so that the box page does not lie beneath
    // it.
    Super::Next();

    const Ref<MysteryBoxRewardsPage> boxes = MysteryBoxRewardsPage::Instance();
    // If the box page is already on the stack, the prizes stay in m_PendingPrizes for a later
    // leave.
    if (m_PendingPrizes.empty() || IsScreenInStack(boxes))
        return;
    for (const auto& prize : std::exchange(m_PendingPrizes, {}))
        boxes->AddPendingMysteryBoxPrize(prize);
    boxes->ShowMenu();
}

void GoalsEndScreen::IntroComplete()
{
    // A tap can come while the tween is still running, so it is stopped and put at its end
    // position.
    m_CompletedTween->SetEnabled(false);
    m_CompletedTween->Sample(1, true);
    StartRoutine(_StartProcessing());
}

Routine GoalsEndScreen::_StartProcessing()
{
    // The intro can be ended more than once before processing starts; only the first routine
    // passes this check and the others finish here.
    if (m_State != State::Intro)
        co_return;
    m_State = State::ProcessMissions;
    co_yield Wait::Seconds(0.25f);
    // A tap during the quarter second may already have credited everything, so the state is
    // checked again.
    if (m_State == State::ProcessMissions)
        ProcessNext();
}

void GoalsEndScreen::ProcessNext()
{
    m_PointTweeningCard = Uncredited().empty() ? nullptr : m_CompletedDisplay->TopCard();
    if (m_PointTweeningCard)
        _AnimatePoint();
    else
        _ProcessingComplete();
}

void GoalsEndScreen::_AnimatePoint()
{
    const Ref<SceneObject> ball = m_PointTweeningCard->GetPointBall();
    if (!ball) {
        Log::Info(Format("Has ball? {0}  counter = {1}    MisisonPoints = {2}", false, m_AnimatedPointsStarted,
                         Uncredited().front()->GetPoints()));
        return;
    }
    ball->GetComponent<MissionPointBall>()->TweenPoint({this, &GoalsEndScreen::_PointAnimationComplete});
    GetComponentInChildren<VariableSegmentedProgress>()->FadeNextSegment();
    m_GemFallSound.PlayClip();
    ++m_AnimatedPointsStarted;
}

void GoalsEndScreen::_AnimateGem(SceneObject& gem)
{
    // The gem raises the counter beyond the mission's points, which is how the landing callback
    // tells it from a ball.
    ++m_AnimatedPointsStarted;
    if (m_GemContainer)
        gem.GetComponent<MissionPointBall>()->TweenPoint({this, &GoalsEndScreen::_PointAnimationComplete});
    else
        _PointAnimationComplete();
}

void GoalsEndScreen::_PointAnimationComplete()
{
    if (m_State == State::Complete)
        return;
    // A download of the profile credits the whole list, whatever is in flight.
    if (Uncredited().empty())
        return _ProcessingComplete();
    const MissionPtr mission = Uncredited().front();
    // For a mission of 3 points the counter is 1, 2 and 3 as the balls land and 4 for the gem, and
    // 4 > 3 pays the bonus instead of a point.
    const bool gemLanded = m_AnimatedPointsStarted > mission->GetPoints();
    if (gemLanded) {
        PayBonus(*mission);
    } else {
        MissionManager::Instance()->IncreaseMissionScore(1);
        ++m_AnimatedPointsAwarded;
    }
    m_MissionPage->RefreshLevel(false);

    if (m_AnimatedPointsStarted < mission->GetPoints())
        _AnimatePoint();
    else if (const Ref<SceneObject> gem = gemLanded ? nullptr : m_PointTweeningCard->GetGem())
        _AnimateGem(*gem);
    else
        FinishCard();
}

void GoalsEndScreen::PayBonus(const Mission& mission)
{
    MissionManager::Instance()->AwardBonus(mission);
    m_GemAudio.PlayClip();
    m_GemEffect->SetActive(false);
    m_GemEffect->SetActive(true);
}

// The counters go back here, not with the next card: a tap during the slide must not take these points off that one.
void GoalsEndScreen::FinishCard()
{
    m_AnimatedPointsStarted = m_AnimatedPointsAwarded = 0;
    Uncredited().erase(Uncredited().begin());
    // Set before PopTop, which starts the slides. The first slide to end uses the flag up, so with
    // three cards left the other two events do not start the next card again.
    m_ExpectingCardSlideEvent = true;
    m_CompletedDisplay->PopTop();
    // After the last card nothing is left to slide and no event would come, so the chain is
    // carried on by hand.
    if (Uncredited().empty())
        ProcessNext();
}

void GoalsEndScreen::_CardSlideComplete()
{
    if (m_State != State::Complete && std::exchange(m_ExpectingCardSlideEvent, false))
        ProcessNext();
}

void GoalsEndScreen::_ProcessingComplete()
{
    // Taps, landing balls and an empty list can all lead here; only the first call may pay and
    // open the pop-up.
    if (std::exchange(m_State, State::Complete) == State::Complete)
        return;
    CreditTheRest();
    m_CompletedTween->GetObject().SetActive(false);
    m_ActiveMissionsTween->GetObject().SetActive(true);
    m_ActiveMissionsTween->Replay();
    // The level is updated after all points are in, so the pop-up shows the result of the whole
    // run.
    if (MissionManager::Instance()->UpdateUserLevel())
        SpeedLevelUpgradePopup::Instance()->ShowMenu();
}

void GoalsEndScreen::CreditTheRest()
{
    const Ref<MissionManager> manager = MissionManager::Instance();
    // Taking the list away first leaves it empty for a ball still in flight, which then pays
    // nothing.
    for (const MissionPtr& mission : std::exchange(Uncredited(), {})) {
        // Only the front mission can be partly paid: with 5 points and 2 awarded it gets 3 here,
        // and as the counter is then 0, the next one gets its full points.
        manager->IncreaseMissionScore(mission->GetPoints() - std::exchange(m_AnimatedPointsAwarded, 0));
        // The front mission's bonus is still owed even if its gem is flying, because the landing
        // that pays it also removes the mission from the list.
        manager->AwardBonus(*mission);
        // One refresh at the end could miss a level-up: points going from 8 to 1 and then to 9
        // would look like a plain rise.
        m_MissionPage->RefreshLevel(false);
    }
    m_CompletedDisplay->Clear();
}

}  // namespace grumm
