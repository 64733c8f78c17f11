/*
 * Fills a mission card from its mission and runs the animations of the card and its point balls.
 * Init comes first, since the other steps read the mission that it stores. A caller fetches a ball
 * with GetPointBall and launches it with TweenPoint; on landing the ball switches itself off,
 * which makes the next one available. TransitionOut ends the card's life by destroying its object.
 */
#include "metagame/missions/display/MissionCard.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Grid.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/UI.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

namespace {

// The ends, delay and handler are all set before the replay. An empty handler is set too, so that
// one from an earlier run does not fire.
template <class T>
void Restart(ValueTween<T>& tween, T from, T to, float delay, const Callback<>& onComplete)
{
    tween.SetFrom(from);
    tween.SetTo(to);
    tween.SetDelay(delay);
    tween.OnFinished().Set(onComplete);
    tween.Replay();
}

// Leaves the tween waiting at its start, where Replay can pick it up.
void Rewind(Tween& tween)
{
    tween.ResetToBeginning();
    tween.SetEnabled(false);
}

}  // namespace

DESCRIBE(MissionPointBall)
{
    FIELD(m_PrimaryTween);
    FIELD(m_OtherTweens);
}

DESCRIBE(MissionCard)
{
    FIELD(m_AlphaTween);
    FIELD(m_PositionTween);
    FIELD(m_CardColourSprite);
    FIELD(m_NormalColour);
    FIELD(m_RareColour);
    FIELD(m_RareCorner);
    FIELD(m_Particles);
    FIELD(m_GoalLabel);
    FIELD(m_ProgressLabel);
    FIELD(m_Sprite);
    FIELD(m_ProgressBar);
    FIELD(m_SkipButton);
    FIELD(m_Darken);
    FIELD(m_BallGrid);
}

void MissionPointBall::OnActivated()
{
    // The handler is cleared first, so rewinding cannot count as a landing.
    m_PrimaryTween->OnFinished().Clear();
    Rewind(*m_PrimaryTween);
    for (const Ref<Tween>& tween : m_OtherTweens)
        Rewind(*tween);
}

// Only the primary tween reports the landing; the others merely play alongside it.
void MissionPointBall::TweenPoint(Callback<> onLanded)
{
    m_Callback = std::move(onLanded);
    m_PrimaryTween->OnFinished().Set(this, &MissionPointBall::Finish);
    m_PrimaryTween->Replay();
    for (const Ref<Tween>& tween : m_OtherTweens)
        tween->Replay();
}

void MissionPointBall::Finish()
{
    // Switched off before the callback, so that a callback which asks GetPointBall for the next
    // ball does not get this one.
    GetObject().SetActive(false);
    m_Callback();
}

void MissionCard::Init(const MissionPtr& mission, const Callback<>& onSkip, bool showComplete)
{
    m_Mission = mission;
    m_GoalLabel->SetText(mission->GetMissionText());
    UI::Instance()->SetSprite(m_Sprite, mission->GetSpriteName());
    ShowProgress(showComplete);
    ShowBalls();

    const bool isRare = mission->m_MissionType == EMissionType::Rare;
    m_CardColourSprite->SetColor(isRare ? m_RareColour : m_NormalColour);
    m_RareCorner->SetActive(isRare);
    // A card shown as complete has no skip button, even when a callback is given.
    m_SkipButton->GetObject().SetActive(onSkip && !showComplete);
    m_SkipButton->OnClicked().Set(onSkip);
    Darken(0);
}

// A counter of 7.9 out of 10 reads as 7/10 while the bar stands at 0.79. A card shown as complete
// uses the target for both, whatever the mission's counter says.
void MissionCard::ShowProgress(bool showComplete)
{
    const int target = m_Mission->GetScaledTarget();
    const float counter = showComplete ? static_cast<float>(target) : m_Mission->CurrentCounter();
    m_ProgressLabel->SetText(Format("{0}/{1}", LocaliseNumber(FloorToInt(counter)), LocaliseNumber(target)));
    m_ProgressBar->SetValue(counter / static_cast<float>(target));
}

// Removes balls until there is one for each point: with five balls and three points, two go. None
// are added or brought back, so the grid must begin with enough for the most points.
void MissionCard::ShowBalls()
{
    Transform& grid = m_BallGrid->GetTransform();
    while (grid.ChildCount() > m_Mission->GetPoints()) {
        Transform& spare = grid.Child(0);
        spare.GetObject().SetActive(false);
        // Leaving the grid is what lowers the child count and lets the loop end; switching the
        // ball off would not.
        spare.SetParent(GetTransform());
    }
    m_BallGrid->Reposition();
}

void MissionCard::SetCardOnTop(bool onTop)
{
    m_SkipButton->SetEnabled(onTop);
    m_ProgressBar->GetObject().SetActive(onTop);
    m_GoalLabel->GetObject().SetActive(onTop);
}

// A ball in flight is still active, so it is returned again until it lands.
Ref<SceneObject> MissionCard::GetPointBall() const
{
    for (const Transform& ball : m_BallGrid->GetTransform().Children()) {
        if (const Ref<Transform> anchor = ball.Find("Anchor"); anchor && anchor->GetObject().IsActiveSelf())
            return anchor->GetObject();
    }
    return nullptr;
}

Ref<SceneObject> MissionCard::GetGem() const
{
    return m_Mission->m_MissionType == EMissionType::Rare ? m_RareCorner : nullptr;
}

void MissionCard::SetPosition(Vec3 position)
{
    // A tween still running would move the card away from the position set here.
    m_PositionTween->SetEnabled(false);
    GetTransform().SetLocalPosition(position);
}

void MissionCard::Darken(float alpha)
{
    m_Darken->SetAlpha(alpha);
}

void MissionCard::TweenPosition(Vec3 from, Vec3 to, float delay, const Callback<>& onComplete)
{
    Restart(*m_PositionTween, from, to, delay, onComplete);
}

void MissionCard::TweenAlpha(float from, float to, float delay, const Callback<>& onComplete)
{
    Restart(*m_AlphaTween, from < 0 ? m_AlphaTween->GetValue() : from, to, delay, onComplete);
}

// The end of the move destroys the card, so a fade longer than the move is cut off: with 0.5 for
// the fade and 0.3 for the move, the card is gone at 0.3.
void MissionCard::TransitionOut(float alphaTime, float moveTime, Vec3 endPosition)
{
    m_Particles->SetActive(true);
    m_SkipButton->SetEnabled(false);
    m_AlphaTween->SetDuration(alphaTime);
    TweenAlpha(1, 0, 0, {});
    m_PositionTween->SetDuration(moveTime);
    TweenPosition(kZero, endPosition, 0, {this, &MissionCard::DestroySelf});
}

}  // namespace grumm
