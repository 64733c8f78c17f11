/*
 * Decides whether Morwen is to be announced and stages her before the cutscene camera. NeedToShow
 * also records its yes in the user's settings. ShowMenu ends any cutscene first, the staging
 * follows in the next-frame step, and HideMenu puts her back at the origin.
 */
#include "metagame/results/BossUnlockEndScreen.h"

#include "engine/render/Camera.h"
#include "game/boss/Morwen.h"
#include "game/dailyword/LetterPickupManager.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/widgets/DailyWordDisplay.h"

namespace grumm {

namespace {
constexpr float kCameraDepth = 15;
constexpr float kCameraFieldOfView = 35;
constexpr float kWordDelay = 0.5f;

}  // namespace

DESCRIBE(BossUnlockEndScreen)
{
    FIELD(m_WordDisplay);
    FIELD(m_MorwenPosition);
    FIELD(m_MorwenRotation);
}

bool BossUnlockEndScreen::NeedToShow() const
{
    const Ref<LetterPickupManager> word = LetterPickupManager::Instance();
    if (!word || !word->TodayComplete() || User::Instance()->Get(keys::kBossUnlocked))
        return false;
    // The flag is set when the page is chosen, not when it is seen, so the announcement counts as
    // made even if the player never gets to it.
    User::Instance()->Set(keys::kBossUnlocked, true);
    return true;
}

void BossUnlockEndScreen::ShowMenu()
{
    CutsceneManager::Instance()->StopCutscene();
    Super::ShowMenu();
}

void BossUnlockEndScreen::ShowMenu_InvokeNextFrame()
{
    Super::ShowMenu_InvokeNextFrame();
    const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance();
    Camera& camera = *cutscenes->CutsceneCamera();
    camera.SetDepth(kCameraDepth);
    camera.SetFieldOfView(kCameraFieldOfView);
    // It draws over the page, which must show through around her.
    camera.SetClearMode(Camera::ClearMode::Depth);
    cutscenes->SetCutsceneCameraSceneObject(true);

    const Morwen& morwen = *Morwen::Instance();
    morwen.m_Morwen->SetPosition(m_MorwenPosition);
    morwen.m_Morwen->SetRotation(FromEuler(m_MorwenRotation));
    if (morwen.m_MorwenAnimationManager)
        morwen.m_MorwenAnimationManager->PlayAnimation("Cutscene_Boss_Unlocked", true);
    morwen.m_MorwenSub->GetObject().SetActive(true);

    if (m_WordDisplay) {
        const std::string& word = LetterPickupManager::Instance()->CurrentWord();
        // The full length goes in as the count, 5 for a five-letter word, because the page is due
        // only once the word is complete.
        m_WordDisplay->SetWord(word, int(word.size()), true, kWordDelay);
    }
}

void BossUnlockEndScreen::HideMenu()
{
    // Staging needs a Morwen, but hiding must still stop the cutscene and close the page when she
    // is gone.
    if (const Ref<Morwen> morwen = Morwen::Instance()) {
        morwen->m_Morwen->SetPosition(kZero);
        morwen->m_Morwen->SetRotation(kNoRotation);
    }
    CutsceneManager::Instance()->StopCutscene();
    Super::HideMenu();
}

}  // namespace grumm
