#pragma once

#include "ui/framework/UIScreen.h"

namespace grumm {

// Covers the screen with a colour or reveals it again, on real time. It stands on an object that stays active, and
// works the panel "Fade" with the sprite "ManagedSprite Fade", on which is authored
//     TweenAlpha: {enabled: false, m_From: 1, m_To: 0, m_OnFinished: FadeCallback}
class ScreenFade : public UIScreen {
    TYPE(ScreenFade, UIScreen);

public:
    ENUM(eFadeState, None, FadeIn, FadeOut, Delay);

    // Fading in goes to the colour. It replaces a fade that is under way, and that one's callback. A fade without a
    // time is there at once and never calls back.
    void FadeScreen(bool fadeIn, Color color, Callback<> callback, float delay, float time);
    void FadeCallback();

    // Shows the panel "Flash", whose content calls FlashCallback when it is over.
    void Flash();
    void FlashCallback();
    // From white, over a second.
    void FlashDeath();
    void ResetAll();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ShowStartOfFade(bool fadeIn, Color color, bool isInstant);
    void StartTween(bool reveals);

    Ref<SceneObject> m_FadePanelSceneObject;
    Ref<Sprite> m_FadeSprite;
    Ref<TweenAlpha> m_ScreenFade;
    Callback<> m_FadeCallback;
    eFadeState m_FadeState = eFadeState::None;
    eFadeState m_NextFadeState = eFadeState::None;
    float m_FadeStateDelay = 0;
    bool m_DisableFadePanelOnComplete = false;
};

}  // namespace grumm
