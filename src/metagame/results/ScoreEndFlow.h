#pragma once

#include "TessNet/wire/Leaderboards/Standard.h"
#include "metagame/results/EndFlowPage.h"
#include "presentation/audio/AudioPoolClip.h"
#include "services/adverts/QWAdSector.h"
#include "ui/widgets/ColourData.h"

namespace kits {
class Grid;
class Label;
class Tween;
}  // namespace kits

namespace grumm {

class BlurCounter;
class RunCountLeaderboardTile;
class ScoreProgressChest;

// The last page after a run. Its first showing records the run: best score, coins and all. It counts the score up,
// celebrates a new best, and leads on to the menu or another run.
class ScoreEndFlow : public EndFlowPage<ScoreEndFlow> {
    TYPE(ScoreEndFlow, EndFlowPage<ScoreEndFlow>);

public:
    std::string_view ScreenName() const override { return "ScoreEndFlowInner"; }
    void ShowMenu() override;
    void HideMenu() override;
    void ViewChange(bool isInView) override;
    // Skips an animation. It never leaves the page.
    void Next() override;
    // Skips an animation too; once all is shown it leads home, as the Home button does.
    void BackButton() override;

    // Pays a finished run's coins and keeps a new best score, once a run. The results call it as they begin, so that a
    // game closed on one of their earlier pages keeps what the run earned; this page's counting only shows it.
    void PayRun();
    // Whether this page has recorded the last run: its achievements, challenge stats and score progress.
    bool HasRecordedRun() const { return m_Awarded; }
    void ContinuePressed();
    void RestartPressed();
    void StartKey();
    void DoubleNowPressed();
    // Pays the run's coins once more for a video watched to the end.
    void DoubleVideoCallback(AdvertDisplayResult result);
    void CollectScoreProgressPrize();
    // Logs in, and builds the friends' leaderboard again when the page is still shown.
    void FacebookLoginRequest();
    static void SetButtonDisabled(SceneObject& button, bool enabled);
    // Shows the friends' scores as the leaderboard answers them, or that it could not: a row of tiles, centred in
    // its strip while they fit in it, and otherwise scrolled to the player's own.
    void OnFriendsLeaderboard(
        const std::optional<std::vector<Shared<TessNetClient::Leaderboards::Standard::LeaderboardEntry>>>& entries);

private:
    enum class State { InitialIntro, Counting, BottomTween, Complete };

    void OnFirstFrame() override;
    void OnFrame() override;

    void RecordRun();
    void CountTowardsUpsell();
    void SubmitScore(int score);
    void AddChallengeStats() const;

    // The friends' leaderboard, or the prompt to log in.
    void _InitialiseTiles();
    void AddScoreTile(size_t index, const Shared<TessNetClient::Leaderboards::Standard::LeaderboardEntry>& entry);
    void DestroyScoreTiles();
    Routine ArrangeScoreTiles();
    void OnLoginEnded(bool success);

    void ResetDisplay();
    void ShowCharacter();
    void HideCharacter();
    void KeepCharacterIdling();

    void StartCounting();
    void ShowCompleteScore();
    Routine Celebrate();
    void BottomTweenComplete();
    // A step of the purchase tutorial waits for the buttons to have come in.
    void StartTutorialStep() { tutorialWaitingForButtonTween = true; }
    void ExitToMenu();

    float m_CountingTime = 1.5f;
    float m_ParticleDelayStep = 0.2f;
    std::vector<Ref<SceneObject>> m_HighScoreParticles;
    AudioPoolClip m_HighScoreAudio;
    Ref<BlurCounter> m_ScoreCounter;
    Ref<BlurCounter> m_CoinCounter;
    Ref<Label> m_BestLabel;
    Ref<SceneObject> m_ScoreBanner;
    Ref<SceneObject> m_HighScoreBanner;
    Ref<SceneObject> m_DoubleButton;
    Ref<SceneObject> m_RestartButton;
    Ref<Grid> m_ButtonGrid;
    Ref<Transform> m_FocalPoint;  // where the hero stands
    Ref<Tween> m_ScoreIntroTween;
    // They bring the bottom area in and make room for it. The first of them ends in BottomTweenComplete.
    std::vector<Ref<Tween>> m_BottomTweens;
    Ref<ScoreProgressChest> m_Chest;
    Ref<Transform> m_LeaderboardGrid;  // a table beside a QWGrid
    Ref<RunCountLeaderboardTile> m_LeaderboardTileTemplate;
    ColourData m_TileColours;
    ColourData m_MeTileColours;
    Ref<SceneObject> m_LoggedInGroup;
    Ref<SceneObject> m_LoggedOutGroup;
    Ref<SceneObject> m_ErrorGroup;
    std::string m_MeTransform;  // the tile to centre on

    State m_CurrentState = State::Complete;
    bool m_Awarded = false;  // this run has been recorded
    bool m_Paid = false;     // its coins and best score have been kept
    bool m_IsLeaving = false;
    bool tutorialWaitingForButtonTween = false;
    bool m_IsNewBest = false;
    float m_AnimTimer = 0;
};

}  // namespace grumm
