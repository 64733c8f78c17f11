/*
 * Sets up Morwen's boss battle and starts and ends it. OnFirstFrame creates her track, hidden, and
 * Load then builds it and fills the pools for walkers and coins, so Load needs the first frame to
 * have run. During an endless run UpdateTrackPools fills the track's own pools in small steps once
 * the battle is unlocked, and StartBossBattle completes whatever is left. StartBossBattle also
 * turns the saved count of won battles into a difficulty step, resets the battle's state and
 * enters the intro. ExitBossBattle puts the state to Complete and resets and hides the track.
 */
#include "game/boss/Morwen.h"

#include "bundles/pools/PooledAssetProvider.h"
#include "debugconsole/Starwick.h"
#include "endless/themes/GameThemePackage.h"
#include "engine/physics/Collider.h"
#include "engine/render/effects/TrailRenderer.h"
#include "game/GameController.h"
#include "game/boss/BossTrackController.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/hero/GrummController.h"
#include "game/pickups/CoinStreamController.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/metrics/MetricsManager.h"
#include "track/effects/TrackTintMgr.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;
using eControlState = GrummController::eControlState;
// The target for each of the two walker pools, destructable and indestructable, so 20 walkers in
// all.
constexpr int kWalkerPoolSize = 10;
// What filling her track's pools may take of each frame of a run.
constexpr float kTrackPoolsSecondsAFrame = 0.004f;

}  // namespace

DESCRIBE(TrackDef)
{
    FIELD(trackTemplatePath);
    FIELD(laneitem);
    FIELD(baseMesh);
    FIELD(decoration);
}

DESCRIBE(BossDifficulty)
{
    FIELD(m_MorwenLife);
    FIELD(m_LaneWalker_LoopTime);
    FIELD(m_LaneWalker_Count);
    FIELD(m_LaneWalker_Speed);
    FIELD(m_LaneWalker_Offset);
    FIELD(m_LaneWalker_Lines);
    FIELD(m_TimesToPlay);
    FIELD(m_LaneWalker_LaneSuffleBag);
}

DESCRIBE(MorwenSpell)
{
    FIELD(m_LightningBolt);
    FIELD(m_HandSpell);
    FIELD(m_Explosions);
    FIELD(m_SpellParticleDelay);
    FIELD(m_Hit);
    FIELD(m_Pulse);
    FIELD(m_Shake);
    FIELD(m_Offset);
}

// Lists the settings, scene references and debug switches. The running state of a battle, such as
// m_AttackState or m_ActiveWalkerTokens, is left out, and StartBossBattle sets much of it afresh.
DESCRIBE(Morwen)
{
    FIELD(m_Morwen);
    FIELD(m_MorwenSub);
    FIELD(m_MorwenBroom);
    FIELD(m_MorwenDistanceCurve);
    FIELD(m_MorwenBob);
    FIELD(m_MorwenAnimationManager);
    FIELD(m_Positions);
    FIELD(m_Spells);
    FIELD(m_Collider);
    FIELD(m_SpellDelay);
    FIELD(m_LeftHand);
    FIELD(m_RightHand);
    FIELD(m_SkyCameraRoot);
    FIELD(m_LaneWalkerRoot);
    FIELD(m_VortexTransform);
    FIELD(m_Trail);
    FIELD(m_TrailTime);
    FIELD(m_BossTrackControllerTemplate);
    FIELD(m_BossTrackStartPosition);
    FIELD(m_RepeatingTrack);
    FIELD(m_IntroTracks);
    FIELD(m_ChaseLaneItems);
    FIELD(m_ChaseTutorialLaneItem);
    FIELD(m_RewardTracks);
    FIELD(m_ExitTracks);
    FIELD(m_AudioLaugh);
    FIELD(m_AudioCast);
    FIELD(m_AudioDefeat);
    FIELD(m_AudioScream);
    FIELD(m_AudioRockHit);
    FIELD(m_AudioMorwenHit);
    FIELD(m_AudioSkySpell);
    FIELD(m_AudioFloorExplosion);
    FIELD(m_AudioVortex);
    FIELD(m_AudioBoulderTap);
    FIELD(m_AudioTime_LaughIntro);
    FIELD(m_AudioTime_LaughCast);
    FIELD(m_AudioTime_Cast);
    FIELD(m_SpawnDistance);
    FIELD(m_WalkerMaxDistance);
    FIELD(m_WalkerDestructable);
    FIELD(m_WalkerIndestructable);
    FIELD(m_SpawnLaneWalkers);
    FIELD(m_StartLaneOffset);
    FIELD(m_HitPosition);
    FIELD(m_ReturnServeCurve);
    FIELD(m_CoinStreamController);
    FIELD(m_CoinStreamRewardCount);
    FIELD(m_CoinStreamSpawnRadius);
    FIELD(m_CoinStreamSpawnVelocity);
    FIELD(m_CoinStreamInterval);
    FIELD(m_CoinAssetPath);
    FIELD(m_Sequence);
    FIELD(m_BossDifficulty);
    FIELD(m_MorwenLifeUI);
    FIELD(m_TutorialUI);
    FIELD(m_TargetUI);
    FIELD(m_GrummVelocity);
    FIELD(m_StartVelocity);
    FIELD(m_OutroOffset);
    FIELD(m_MorwenHandler);
    FIELD(m_TwitchInfo);
    FIELD(m_Distance_Appear);
    FIELD(m_TrackSideVortexTransform);
    FIELD(debugSkipBoss);
    FIELD(m_DebugAutoPlay);
    FIELD(m_DebugTimeToAttack);

    // Delayed calls and cutscenes reach these methods by name, so a method renamed here has to be
    // renamed wherever its name is used as text.
    METHOD(EndIntro_Callback);
    METHOD(EndSwitch_Callback);
    METHOD(EndOutro_Callback);
    METHOD(IntroCameraBlend_Callback);
    METHOD(OutroCameraBlend_Callback);
    METHOD(LaneWalkersIntro_Invoke);
    METHOD(ChaseIntro_Invoke);
    METHOD(SetNextAttackState_Invoke);
    METHOD(NextState_Invoke);
    METHOD(FinishBossBattle_Invoke);
    METHOD(ResetMorwen_Invoke);
    METHOD(TrailRest_Invoke);
    METHOD(DoLaneWalkerSpawn_Invoke);
    METHOD(SpawnWalkerInLane_Invoke);
    METHOD(LaneWalkerEndSpell_Invoke);
    METHOD(LaneWalkerEndSpellPsrticle_Invoke);
    METHOD(LaneWalkerEndAnimation_Invoke);
    METHOD(Attack_Invoke);
    METHOD(CastSpell_Invoke);
    METHOD(CastSpellParticle_Invoke);
    METHOD(Laugh_Invoke);
    METHOD(ResetTutorial);
    METHOD(Debug_Menu);
    METHOD(AddDeathMetrics);
}

// Overwrites an existing item, so a caller can use one again; CreateTrackQueueItem goes through
// here too, which keeps both ways of making a piece alike.
void TrackDef::Set(const Context& themeContext, TrackQueueItem& target) const
{
    // Clearing comes first so that nothing of the item's former piece survives in members that are
    // not assigned below.
    target.Clear();
    target.speed = 0;
    target.themeContext = themeContext;
    target.trackTemplatePath = trackTemplatePath;
    target.laneitem = laneitem;
    target.baseMesh = baseMesh;
    target.decoration = decoration;
}

TrackQueueItemPtr TrackDef::CreateTrackQueueItem(const Context& themeContext) const
{
    auto item = std::make_shared<TrackQueueItem>();
    Set(themeContext, *item);
    return item;
}

bool Morwen::IsUnlocked()
{
    // With no letter manager in the scene the battle counts as locked.
    const Ref<LetterPickupManager> word = LetterPickupManager::Instance();
    return word && word->TodayComplete();
}

void Morwen::OnCreated()
{
    Super::OnCreated();
    if (m_Collider)
        m_Collider->SetEnabled(false);
    if (m_MorwenSub)
        m_MorwenSub->GetObject().SetActive(true);
    ResetMorwen(false);
    // The bag holds indices into m_ChaseLaneItems, not the pieces themselves: four chase items
    // give 0, 1, 2, 3. It is filled once, so items added to the list later would not be drawn.
    std::vector<int> pieces(m_ChaseLaneItems.size());
    std::iota(pieces.begin(), pieces.end(), 0);
    m_ChaseIndexBag = ShuffleBag<int>(std::move(pieces));
}

void Morwen::OnFirstFrame()
{
    // The exchange reads the flag and clears it in one step, so a value left on in the saved scene
    // cannot skip a battle; it has to be switched on again while the game runs.
    if (std::exchange(debugSkipBoss, false))
        Starwick::LogWarning("[Morwen] debugSkipBoss was enabled on startup. It has been set to false, but needs "
                             "changing in the project");
    if (m_MorwenAnimationManager && m_MorwenAnimationManager->Animation())
        m_MorwenAnimationManager->PreLoadAnimation(m_MorwenAnimationManager->Animation());
    // Her rig rests at the world's origin, in sight of the menu's camera: she stays swept away until a battle or a
    // trackside appearance plays her in.
    Play("Sky_Hide");
    // Both states start as LaneWalkers in the header. Complete marks that no battle is running
    // until StartBossBattle sets them.
    m_AttackState = m_TrackState = eAttackState::Complete;
    m_BossDifficultyIndex = 0;

    // The track becomes her sibling, not her child, so moving or hiding her own object leaves it
    // alone.
    const Ref<SceneObject> track = Instantiate(m_BossTrackControllerTemplate, GetTransform().Parent());
    m_BossTrackController = track->GetComponent<BossTrackController>();
    m_BossTrackController->GetTransform().SetPosition(m_BossTrackStartPosition);
    // The track asks her for each next piece through this callback. If she no longer exists it
    // gets a null piece.
    m_BossTrackController->NextTrackPieceNeeded = [self = Ref<Morwen>(this)](BossTrackController& controller) {
        return self ? self->NextTrackPieceNeeded(controller) : nullptr;
    };
    track->SetActive(false);
    if (const Ref<TrackTintMgr> tint = TrackTintMgr::Instance())
        tint->OnTintChanged.Subscribe(this, &Morwen::TintMorwen);
}

ITrackController* Morwen::TrackController() const
{
    return m_BossTrackController.Get();
}

// Runs as a coroutine in three yielded stages: build the track, release unused assets, fill the
// pools. The theme package is kept as a plain pointer, so it must outlive her use of it.
Routine Morwen::Load(const BossThemePackage* lBossThemePackage, DecorationLevel lDecorationLevel, YieldTimerPtr lTimer,
                     ProgressReport lOnProgress)
{
    m_ThemePackage = lBossThemePackage;
    const Context context = m_ThemePackage->ThemeContext();
    // Maps the progress of one stage, 0 to 1, onto half of the whole. At p = 0.4, half(0) reports
    // 0.2 and half(1) reports 0.7. The release between them reports nothing, and a missing
    // progress callback is allowed.
    const auto half = [lOnProgress](float offset) -> ProgressReport {
        return [lOnProgress, offset](float p) {
            if (lOnProgress)
                lOnProgress((offset + p) * 0.5f);
        };
    };

    Routine build = m_BossTrackController->Build(context, m_CoinStreamController, lDecorationLevel, lTimer, half(0));
    co_yield build;
    // Her track's pools are filled in a run (UpdateTrackPools); what the loading has left unused goes before the menu.
    Routine release = TrackBuilder::UnloadUnusedAssets(lTimer);
    co_yield release;

    // The group and its pools are made on the first Load only; a later one keeps them and just
    // brings their instance counts up again.
    if (!m_themedAssetPools) {
        const Ref<SceneObject> group = SceneObject::Create("Asset Pool Group", GetTransform().Parent());
        m_themedAssetPools = group->AddComponent<PooledAssetProvider>();
        m_themedAssetPools->CreatePoolGroupsForContext(context);
        // An empty path is skipped, so an unset walker or coin asset simply gets no pool.
        const auto addPool = [&](const std::string& path, int target) {
            if (!path.empty())
                if (const Ref<AssetPool> pool = m_themedAssetPools->AddAssetPoolImmediately(context, path))
                    pool->SetTargetInstanceCount(target);
        };
        addPool(m_WalkerDestructable, kWalkerPoolSize);
        addPool(m_WalkerIndestructable, kWalkerPoolSize);
        // Room for three full rewards at once: with the default count of 5 that is 15 coins.
        addPool(m_CoinAssetPath, 3 * m_CoinStreamRewardCount);
    }
    Routine pools = m_themedAssetPools->UpdatePoolInstanceCounts(TrackAssetPoolGroup::UpdateType::Add, lTimer, half(1));
    co_yield pools;

    m_BossTrackController->GetObject().SetActive(false);
}

// Does nothing before the first frame has created the track. BeginPools runs once, on the first
// call that finds an unlocked battle during an endless run; StepPools follows on every call, also
// after the run has left the Endless state, so filling that has begun can go on.
void Morwen::UpdateTrackPools()
{
    if (!m_BossTrackController)
        return;
    const Ref<GameController> game = GameController::Instance();
    if (!m_BossTrackController->ArePoolsBegun() && game && game->state() == GameController::State::Endless &&
        IsUnlocked())
        m_BossTrackController->BeginPools(kTrackPoolsSecondsAFrame);
    m_BossTrackController->StepPools();
}

// Needs the track from OnFirstFrame and at least one entry in m_BossDifficulty. The difficulty is
// chosen before the life, the HUD segments and the lane bag, which are all taken from it, and
// these are ready before the intro begins.
void Morwen::StartBossBattle()
{
    // Begun in the run once her battle was unlocked, they are done long before its fork; a battle begun any other way
    // has them filled here, at once.
    m_BossTrackController->FinishPools();
    const int today = DateTime::Now().DayOfYear();
    // The daily event is logged only when the stored day differs from today, so further battles on
    // the same day add none.
    if (User::Instance()->Get(keys::kLastBossDay) != today) {
        MetricsManager::LogEventWithParameters("Boss", {{"Daily Boss", "1"}});
        User::Instance()->Set(keys::kLastBossDay, today);
    }
    InitMorwen();
    m_SpellIndex = 1;
    m_HandPos = m_RightHand;

    m_BossDifficultyIndex = LoadBossDifficulty();
    // A copy, so a win counted during this battle changes the step of the next one and not this
    // one. An index outside the list throws here.
    m_CurrentBossDifficulty = m_BossDifficulty.at(m_BossDifficultyIndex);
    m_MorwenLife = m_CurrentBossDifficulty.m_MorwenLife;
    HUDEndlessPage::Instance()->BossUISegments(m_MorwenLife);
    m_LaneSpawnBag.emplace(m_CurrentBossDifficulty.m_LaneWalker_LaneSuffleBag);

    // Assigned directly, without SetAttackState, so none of its transition work runs for Idle; the
    // first real transition is the one to Intro below.
    m_AttackState = m_TrackState = eAttackState::Idle;
    m_CurrentAttackIndex = 0;
    // Lets go of walkers from an earlier battle, so no lane starts with a target that can be
    // tapped.
    m_DestructableWalkers = {};
    m_NumReturned = 0;
    if (m_MorwenLifeUI)
        m_MorwenLifeUI->SetValue(1);
    SetVisible(m_LaneWalkerRoot, true);
    Hero().BossPickups(true);

    // The tutorial tasks are assigned only further down, so whatever this call runs at once still
    // sees their former value.
    SetAttackState(eAttackState::Intro);

    // A player who has done the tutorial starts with all task bits set. Otherwise no bit is set
    // and the tap panel is shown.
    if (User::Instance()->Get(keys::kBossTutorial)) {
        m_TutorialsComplete = eTutorialTasks::All;
    } else {
        m_TutorialsComplete = {};
        UI::Instance()->DisplayPanel(kTapTutorialPanel, true);
    }
    SetVisible(m_VortexTransform, false);
    HUDEndlessPage::Instance()->PickupUI(false);
    HUDEndlessPage::Instance()->HideMenu();
    QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kExplorerExtraordinaire,
                                                              "Rank{0}_ExplorerExtraordinaire");
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_visit, 1);
}

void Morwen::ExitBossBattle()
{
    // The state changes first, while the track is still in place; only then is the track reset and
    // switched off.
    SetAttackState(eAttackState::Complete);
    if (m_BossTrackController) {
        m_BossTrackController->Reset();
        m_BossTrackController->GetObject().SetActive(false);
    }
}

// Takes effect at the next StartBossBattle, which reads the key once; a battle already running
// keeps its task flags.
void Morwen::ResetTutorial()
{
    User::Instance()->Set(keys::kBossTutorial, false);
}

// Takes each step's m_TimesToPlay off the number of won battles until the rest falls below zero.
// With steps of 1, 2 and 3 battles and 2 wins, the rest is 1 after step 0 and -1 after step 1, so
// the index is 1.
int Morwen::LoadBossDifficulty() const
{
    const int steps = int(m_BossDifficulty.size());
    int count = User::Instance()->Get(keys::kBossCount);
    // The last step is the fallback: once the wins use up every step, 6 or more in that example,
    // the battle stays at the hardest listed entry, the last.
    int index = steps - 1;
    for (int i = 0; i < steps; ++i) {
        count -= m_BossDifficulty[i].m_TimesToPlay;
        if (count < 0) {
            index = i;
            break;
        }
    }
    // An empty list makes the index -1, which becomes 0 here. The inner max keeps the upper bound
    // from dropping below the lower one, which std::clamp does not allow.
    return std::clamp(index, 0, std::max(steps - 1, 0));
}

void Morwen::IncreaseBossDifficulty()
{
    User::Instance()->Set(keys::kBossCount, User::Instance()->Get(keys::kBossCount) + 1);
}

// Dereferences the instance without a test, so it may be called only while the hero exists.
GrummController& Morwen::Hero()
{
    return *GrummController::Instance();
}

}  // namespace grumm
