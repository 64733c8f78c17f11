#include "ui/screens/LoadingScreen.h"

#include "debugconsole/Starwick.h"
#include "game/HintManager.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/input/EventCamera.h"
#include "ui/framework/SplashTextureManager.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

DESCRIBE(ProgressScreen)
{
    FIELD(progressBar);
    FIELD(m_HintLabel);
    FIELD(m_SplashTexture);
}

DESCRIBE(LoadingScreen) {}

// The splash is taken before the screen that this one replaces lets it go, and let go after the screen that this one
// uncovers has taken it: a splash that nobody holds is destroyed, even if it is asked for again in the same frame.
void ProgressScreen::ShowMenu()
{
    if (!std::exchange(m_HoldsSplash, true))
        m_SplashTexture->SetTexture(SplashTextureManager::Instance().RequestTexture());
    Super::ShowMenu();
    CoverWorld(true);
}

void ProgressScreen::HideMenu()
{
    CoverWorld(false);
    Super::HideMenu();
    if (std::exchange(m_HoldsSplash, false))
        SplashTextureManager::Instance().ReturnTexture();
    m_SplashTexture->SetTexture({});
}

// The backdrop hides the world, which then need not be drawn: at the start that is most of the loading's time.
void ProgressScreen::CoverWorld(bool covers)
{
    if (const Ref<Camera> camera = CameraOf(GetObject()))
        camera->SetCoversScreen(covers);
}

void ProgressScreen::BackButton()
{
    Starwick::Log("Back Button disabled for loading screens");
}

void ProgressScreen::SetLoadingProgress(float value)
{
    m_CurrentLoadProgress = std::max(value, m_CurrentLoadProgress);
}

void ProgressScreen::ResetLoadingProgress()
{
    m_CurrentLoadProgress = 0;
    progressBar->SetValue(0);
    progressBar->ForceAnimationEnd();
}

void ProgressScreen::OnFirstFrame()
{
    if (m_HintLabel)
        m_HintLabel->SetText(HintManager::Instance()->GetHint());
}

void ProgressScreen::OnFrame()
{
    if (IsScreenActive())
        progressBar->SetValue(m_CurrentLoadProgress);
}

}  // namespace grumm
