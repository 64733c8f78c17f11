#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class ClippedProgressBar;

// What loading screens share: the splash picture, a hint and a bar that never moves back. One stands on its panel's
// object, and the back key does not close it.
class ProgressScreen : public UIScreen {
    TYPE(ProgressScreen, UIScreen);

public:
    std::string_view ScreenName() const override { return Name(); }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;

    // From 0 to 1.
    void SetLoadingProgress(float value);
    void ResetLoadingProgress();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<ClippedProgressBar> progressBar;
    Ref<Label> m_HintLabel;
    Ref<Picture> m_SplashTexture;
    float m_CurrentLoadProgress = 0;

private:
    void CoverWorld(bool covers);

    bool m_HoldsSplash = false;
};

template <class T>
using LoadingScreenBase = UISingletonScreen<T, ProgressScreen>;

// Shown while the game starts.
class LoadingScreen : public LoadingScreenBase<LoadingScreen> {
    TYPE(LoadingScreen, LoadingScreenBase<LoadingScreen>);
};

}  // namespace grumm
