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

void ProgressScreen::ShowMenu()
{
    Super::ShowMenu();
    if (!std::exchange(m_HoldsSplash, true))
        m_SplashTexture->SetTexture(SplashTextureManager::Instance().RequestTexture());
    CoverWorld(true);
}

void ProgressScreen::HideMenu()
{
    if (std::exchange(m_HoldsSplash, false))
        SplashTextureManager::Instance().ReturnTexture();
    m_SplashTexture->SetTexture({});
    CoverWorld(false);
    Super::HideMenu();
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
