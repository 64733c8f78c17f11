#pragma once

#include "Prelude.h"
#include "kits/sequencer/SequenceEvent.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Fades the panel "CutsceneFlash", with its sprite "ManagedSprite CutsceneFlash", along a curve during a cutscene.
class SequenceFadeScreenEvent : public SequenceEvent {
    TYPE(SequenceFadeScreenEvent, SequenceEvent);

public:
    SequenceFadeScreenEvent();

    // Without an authored duration it lasts as long as its curve.
    float Duration() const override;

    Curve fadeCurve;  // alpha by running time
    Color fadeColour = Color::Black();
    float currentCurveSampleTime = 0;

private:
    void OnFired() override { ShowWithAlpha(0); }
    void OnUpdated(float runningTime) override;
    void OnEnded() override { HidePanel(); }
    void OnStopped() override { OnUndone(); }
    void OnUndone() override;
    void ShowWithAlpha(float alpha);
    void HidePanel();

    Ref<Panel> m_FadePanel;
};

}  // namespace grumm
