/*
 * Keeps the progress towards the next mystery box in the user's saved values and plays it on two
 * bars. SetupScoreProgress saves the new total first and only then starts the animation, so
 * stopping the animation loses no progress. A full chest stays full until Collect resets it and
 * returns the box type; handing out the box is left to the caller.
 */
#include "metagame/results/ScoreProgressChest.h"

#include "kits/widgets/display/Sprite.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "ui/screens/UI.h"
#include "ui/widgets/progress/ClippedProgressBar.h"

namespace grumm {

namespace {
constexpr std::string_view kNormalPanel = "ScoreProgress_Normal";
constexpr std::string_view kCompletePanel = "ScoreProgress_Complete";

// Shows one of the two panels and hides the other; a name that matches neither hides both.
void ShowPanel(std::string_view shown)
{
    for (const std::string_view panel : {kNormalPanel, kCompletePanel})
        UI::Instance()->DisplayPanel(panel, panel == shown);
}

void FillTo(ClippedProgressBar& bar, int score, int target, float seconds)
{
    // Ending the animation at 0 makes the bar start empty, even when an earlier fill was still
    // running.
    bar.SetValue(0);
    bar.ForceAnimationEnd();
    // A score of 300 towards 1200 fills a quarter. At or past the target the bar is simply full.
    bar.SetValue(score >= target ? 1 : InverseLerp(0.0f, static_cast<float>(target), static_cast<float>(score)),
                 seconds);
}

}  // namespace

DESCRIBE(ScoreProgressChest)
{
    FIELD(m_ScoreProgressLevels);
    FIELD(m_ScoreProgressTime);
    FIELD(m_OldBar);
    FIELD(m_NewBar);
    FIELD(m_ChestSprites);
    FIELD(m_FillEffect);
    FIELD(m_FillSound);
    FIELD(m_EndSound);
    FIELD(m_FullSound);
}

// A saved level can lie past the end of a shorter configured list: 7 with five levels gives 4. The
// list must hold at least one level, or the clamp's upper bound falls below its lower.
int ScoreProgressChest::LevelIndex() const
{
    return std::clamp(User::Instance()->Get(keys::kScoreProgressLevel), 0,
                      static_cast<int>(m_ScoreProgressLevels.size()) - 1);
}

void ScoreProgressChest::SetupScoreProgress(int runScore)
{
    // Has to come before LevelIndex, which clamps to the size of this list.
    if (const auto levels = GRR2GlobalConfig::Instance()->GetScoreProgressLevels(); levels && !levels->empty())
        m_ScoreProgressLevels = *levels;
    const ScoreProgressLevel& level = m_ScoreProgressLevels[LevelIndex()];
    const int before = User::Instance()->Get(keys::kScoreProgress);
    // With 900 of 1000, a run of 300 saves 1200, and later runs add nothing until the chest is
    // collected. The surplus is not carried over, since Collect goes back to 0.
    const bool adds = before < level.targetPoints && runScore != 0;
    const int after = adds ? User::Instance()->Increment(keys::kScoreProgress, runScore) : before;

    ShowPanel(kNormalPanel);
    FillTo(*m_OldBar, before, level.targetPoints, m_ScoreProgressTime);
    FillTo(*m_NewBar, after, level.targetPoints, m_ScoreProgressTime);
    for (const Ref<Sprite>& chest : m_ChestSprites)
        UI::Instance()->SetSprite(chest, MysteryBoxManager::Instance()->GetBoxUIData(level.mysteryBoxType)->spriteName);
    // A fill still waiting from an earlier call would otherwise switch panels in the middle of
    // this one.
    StopAllRoutines();
    StartRoutine(Fill(after >= level.targetPoints));
}

Routine ScoreProgressChest::Fill(bool completes)
{
    m_FillEffect->SetActive(true);
    m_FillSound.PlayClip();
    // The same time as the bars take, so the end sound and the full panel come when they stop.
    co_yield Wait::Seconds(m_ScoreProgressTime);
    StopFilling();
    (completes ? m_FullSound : m_EndSound).PlayClip();
    if (completes)
        ShowPanel(kCompletePanel);
}

void ScoreProgressChest::StopFilling()
{
    // Once the sound is over its source may be another's, which must play on.
    if (m_FillEffect->IsActiveSelf())
        m_FillSound.Stop();
    m_FillEffect->SetActive(false);
}

// The routine is stopped first, or it could still play its end sound and bring a panel back.
void ScoreProgressChest::Hide()
{
    StopAllRoutines();
    StopFilling();
    ShowPanel({});
}

std::optional<EMysteryBoxType> ScoreProgressChest::Collect()
{
    const int index = LevelIndex();
    const ScoreProgressLevel level = m_ScoreProgressLevels[index];
    if (User::Instance()->Get(keys::kScoreProgress) < level.targetPoints)
        return std::nullopt;

    User::Instance()->Set(keys::kScoreProgress, 0);
    // The last level repeats: with three levels, index 2 stays 2.
    User::Instance()->Set(keys::kScoreProgressLevel,
                          std::min(index + 1, static_cast<int>(m_ScoreProgressLevels.size()) - 1));
    ShowPanel(kNormalPanel);
    m_OldBar->SetValue(0);
    m_NewBar->SetValue(0);
    return level.mysteryBoxType;
}

}  // namespace grumm
