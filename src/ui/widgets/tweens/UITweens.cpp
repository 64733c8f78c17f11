/*
 * Each value tween here supplies a getter and a setter for what it drives and leaves the course to
 * its base class. Only a fixed TweenProgress steps in, by treating the factor as the value.
 */
#include "ui/widgets/tweens/UITweens.h"

#include "engine/render/Material.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

DESCRIBE(TweenProgress)
{
    FIELD(m_From);
    FIELD(m_To);
    FIELD(m_Fixed);
}

float TweenProgress::GetValue() const
{
    // With both bars present this one is read, though SetValue writes to both.
    if (const Ref<ProgressBar> bar = GetComponent<ProgressBar>())
        return bar->GetValue();
    const Ref<ClippedProgressBar> clipped = GetComponent<ClippedProgressBar>();
    return clipped ? clipped->GetValue() : 1;
}

void TweenProgress::SetValue(const float& value)
{
    if (const Ref<ProgressBar> bar = GetComponent<ProgressBar>())
        bar->SetValue(value);
    if (const Ref<ClippedProgressBar> clipped = GetComponent<ClippedProgressBar>())
        clipped->SetValue(value);
}

void TweenProgress::Apply(float factor, bool isFinished)
{
    if (!m_Fixed)
        return ValueTween::Apply(factor, isFinished);
    // With an end of 0.6, a factor of 0.63 shows 0.6 and moves the factor to 1, which ends the
    // tween early. The start value plays no part.
    if (factor >= m_To)
        SetFactor(1);
    SetValue(std::min(Clamp01(factor), m_To));
}

DESCRIBE(TweenAlphaMaterial)
{
    FIELD(m_From);
    FIELD(m_To);
    FIELD(m_Material);
}

float TweenAlphaMaterial::GetValue() const
{
    return m_Material ? m_Material->MainColor().a : 1;
}

void TweenAlphaMaterial::SetValue(const float& alpha)
{
    // Only the alpha changes; the rest of the colour is read back from the material.
    if (m_Material)
        m_Material->SetMainColor(m_Material->MainColor().WithAlpha(alpha));
}

DESCRIBE(TweenTime)
{
    FIELD(m_From);
    FIELD(m_To);
}
DESCRIBE(TweenWait) {}

}  // namespace grumm
