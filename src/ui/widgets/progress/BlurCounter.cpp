/*
 * Runs a count as two routines side by side, one that steps the number and one that goes from the
 * intro sound to the loop. They work from the fields that CountUp fills in before it starts them.
 * ShowCompleteScore is the common end, whether the count runs out, is cut short or had nothing to
 * do.
 */
#include "ui/widgets/progress/BlurCounter.h"

#include "engine/audio/AudioSource.h"
#include "kits/widgets/display/Label.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {
namespace {

constexpr int kMaxSteps = 50;

void SetShown(const Ref<Component>& part, bool shown)
{
    if (part)
        part->GetObject().SetActive(shown);
}

}  // namespace

DESCRIBE(BlurCounter)
{
    FIELD(m_PrimaryLabel);
    FIELD(m_BlurLabels);
    FIELD(m_AlphaNormal);
    FIELD(m_AlphaCounting);
    FIELD(m_ScoreCountStart);
    FIELD(m_ScoreCountLoop);
}

void BlurCounter::CountUp(int fromValue, int toValue, float overTime, Callback<> onComplete)
{
    if (!m_PrimaryLabel)
        return Log::Error("Unable to count value without a primary value label.", this);
    m_OnComplete = std::move(onComplete);
    m_FromValue = fromValue;
    m_ToValue = toValue;
    m_OverTime = overTime;
    m_Counting = true;
    // With no time or no way up, the callback runs before this returns, and neither routine
    // starts.
    if (overTime <= 0 || fromValue >= toValue)
        return ShowCompleteScore();
    StartRoutine(Count());
    StartRoutine(PlaySounds());
}

void BlurCounter::ShowValue(int value)
{
    m_PrimaryLabel->SetText(LocaliseNumber(value));
    SetBlurred(false);
}

void BlurCounter::ShowCompleteScore()
{
    StopAllRoutines();
    SetShown(m_ScoreCountStart, false);
    SetShown(m_ScoreCountLoop, false);
    ShowValue(m_ToValue);
    // This is cleared before the callback, which therefore sees IsCounting() as false.
    m_Counting = false;
    m_OnComplete();
}

void BlurCounter::CompleteCountInstant(bool useCallback)
{
    if (!useCallback)
        m_OnComplete = nullptr;
    ShowCompleteScore();
}

Routine BlurCounter::Count()
{
    SetBlurred(true);
    const auto steps = static_cast<float>(std::clamp(m_ToValue, 1, kMaxSteps));
    // A target of 30 gives 30 steps of 1. A target of 120 gives 120 / 50 = 2.4, rounded up to 3,
    // so a count from 0 needs just 40 of its 50 pauses: with 2 seconds, 1.6. The lower bound of 1
    // on the steps keeps a target of 0 or less from dividing by zero or turning the pause
    // negative.
    const auto increment = static_cast<int64_t>(std::ceil(std::max(static_cast<double>(m_ToValue) / steps, 1.0)));
    const float pause = m_OverTime / steps;
    for (int64_t value = m_FromValue; value < m_ToValue;) {
        // The sum is 64 bits wide, so it cannot overflow near the top of int, and the minimum
        // makes the last step land on the target.
        value = std::min<int64_t>(value + increment, m_ToValue);
        m_PrimaryLabel->SetText(LocaliseNumber(value));
        for (const Ref<Label>& blur : m_BlurLabels)
            blur->SetText(m_PrimaryLabel->Text());
        co_yield Wait::Seconds(pause);
    }
    ShowCompleteScore();
}

// The end of the count stops this, and both sounds.
Routine BlurCounter::PlaySounds()
{
    SetShown(m_ScoreCountStart, true);
    // Without an intro or its clip the wait is 0, and the loop follows.
    const float introLength = m_ScoreCountStart && m_ScoreCountStart->Clip() ? m_ScoreCountStart->Clip()->Length() : 0;
    co_yield Wait::Seconds(introLength);
    SetShown(m_ScoreCountStart, false);
    SetShown(m_ScoreCountLoop, true);
}

void BlurCounter::SetBlurred(bool blurred)
{
    m_PrimaryLabel->SetAlpha(blurred ? m_AlphaCounting : m_AlphaNormal);
    for (const Ref<Label>& blur : m_BlurLabels)
        SetShown(blur, blurred);
}

}  // namespace grumm
