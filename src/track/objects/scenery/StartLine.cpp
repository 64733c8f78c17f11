/*
 * Drives the start line's ambient sound and signpost. PlayAmbience loads the clip for a given
 * theme context and loops it when called. The signpost instead polls the letter manager every
 * frame, so progress and a finished word show up without any notification.
 */
#include "track/objects/scenery/StartLine.h"

#include "bundles/resman/ResMan.h"
#include "engine/audio/AudioSource.h"
#include "game/dailyword/DailyWord3DDisplay.h"
#include "game/dailyword/LetterPickupManager.h"
#include "kits/widgets/text/Text3D.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

DESCRIBE(StartLineModelController)
{
    FIELD(m_AmbienceAudio);
    FIELD(m_AudioSource);
}

void StartLineModelController::PlayAmbience(const Context& lThemeContext)
{
    const Ref<AudioClip> clip = ResMan::Instance()->LoadObjectWithContext<AudioClip>(lThemeContext, m_AmbienceAudio);
    if (!clip) {
        Log::Error("Expected to find audio clip at: " + m_AmbienceAudio +
                       " with theme context:" + lThemeContext.ToString(),
                   this);
        return;
    }
    // Reached only once a clip has loaded, so a failed load leaves the source as it was.
    const Ref<AudioSource> source = m_AudioSource ? m_AudioSource : GetComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
}

DESCRIBE(StartLineTextController)
{
    FIELD(dailyWordDisplay);
    FIELD(wordTitle);
    FIELD(bossText);
}

void StartLineTextController::OnFrame()
{
    const Ref<LetterPickupManager> letters = LetterPickupManager::Instance();
    // Without a manager no word counts as active, and the sign falls through to the locked boss
    // text.
    const bool showsWord = letters && letters->WordActive();
    // The title and the boss text get opposite flags, so exactly one of them is switched on.
    wordTitle->GetObject().SetActive(showsWord);
    bossText->GetObject().SetActive(!showsWord);
    dailyWordDisplay->GetObject().SetActive(showsWord);
    if (showsWord) {
        dailyWordDisplay->SetWord(letters->CurrentWord());
        dailyWordDisplay->SetWordProgress(letters->Progress());
        wordTitle->SetText(Localise("Signpost_DailyWord"));
    } else {
        // A completed day gives the unlocked text only once the word is no longer active, since an
        // active word takes the other branch.
        bossText->SetText(
            Localise(letters && letters->TodayComplete() ? "Signpost_BossUnlocked" : "Signpost_BossLocked"));
    }
}

}  // namespace grumm
