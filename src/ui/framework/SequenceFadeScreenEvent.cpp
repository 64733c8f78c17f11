/*
 * Drives the alpha of a full panel from a curve over the running time of a sequence event. The
 * first update shows the panel and colours its sprite, later ones only set the alpha, and undoing
 * hides it.
 */
#include "ui/framework/SequenceFadeScreenEvent.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Sprite.h"
#include "ui/framework/UIScreen.h"

namespace grumm {
namespace {

constexpr std::string_view kPanel = "CutsceneFlash";

}  // namespace

DESCRIBE(SequenceFadeScreenEvent)
{
    FIELD(fadeCurve);
    FIELD(fadeColour);
}

// Up to 1 at time 1, held until 3 and back to 0 at 4, so without a duration of its own the event
// lasts 4.
SequenceFadeScreenEvent::SequenceFadeScreenEvent() : fadeCurve({{0, 0}, {1, 1}, {3, 1}, {4, 0}}) {}

float SequenceFadeScreenEvent::Duration() const
{
    return Super::Duration() > 0 ? Super::Duration() : fadeCurve.EndTime();
}

void SequenceFadeScreenEvent::OnUpdated(float runningTime)
{
    currentCurveSampleTime = runningTime;
    ShowWithAlpha(fadeCurve.Evaluate(runningTime));
}

void SequenceFadeScreenEvent::OnUndone()
{
    currentCurveSampleTime = 0;
    ShowWithAlpha(0);
    HidePanel();
}

void SequenceFadeScreenEvent::ShowWithAlpha(float alpha)
{
    // Tried again at each update until the panel is found. The colour is set only here, so a later
    // change to it waits until HidePanel has dropped the panel.
    if (!m_FadePanel) {
        m_FadePanel = UIScreen::DisplayPanel(kPanel, true);
        if (const Ref<Sprite> sprite = UIScreen::GetSprite("ManagedSprite CutsceneFlash"))
            sprite->SetColor(fadeColour);
    }
    if (m_FadePanel)
        m_FadePanel->SetAlpha(alpha);
}

void SequenceFadeScreenEvent::HidePanel()
{
    UIScreen::DisplayPanel(kPanel, false);
    m_FadePanel = nullptr;
}

}  // namespace grumm
