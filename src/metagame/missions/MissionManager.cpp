/*
 * Gameplay reports pass through ForEachTopMission to the first mission of each group, and
 * CheckForComplete then swaps a finished one for a draw from the pool. The pool, the groups and
 * the level pools share the same mission objects, so a change to one shows in all three. A
 * completed mission leaves a copy in m_CompletedThisRun; crediting it later raises the score and
 * perhaps the level, which refills the pool. LoadActiveMissionGroups has to run before reports
 * have any effect. Saves are skipped in the endless state unless they are forced.
 */
#include "metagame/missions/MissionManager.h"

#include "base/json/JSONBuilder.h"
#include "engine/math/Random.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"
#include "store/shop/NeedMoreCurrencyPopup.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

bool IsTutorialComplete()
{
    return GameController::Instance()->tutorialComplete();
}

bool IsInEndless()
{
    return GameController::Instance()->state() == GameController::State::Endless;
}

bool IsInRun()
{
    return GameController::Instance()->IsInRun();
}

// The highest score multiplier doubles as the highest mission level.
int MaxLevel()
{
    return GrummController::Instance()->m_maxScoreMultiplier;
}

}  // namespace

DESCRIBE(MissionManager::SpeedLevel)
{
    FIELD(m_Name);
    FIELD(m_SpeedIncrease).Within(0, 100);
}

DESCRIBE(MissionManager::LevelPool)
{
    FIELD(m_AddThreshold).Within(0, 1000);
    FIELD(m_RemoveThreshold).Within(1, 1000);
    FIELD(m_LevelPools);
}

DESCRIBE(MissionManager)
{
    FIELD(m_ScoreThresholdCurve);
    FIELD(m_SkipTypeCost).Within(0, 1000);
    FIELD(m_LevelThresholdCurve);
    FIELD(m_LevelSettings);
    FIELD(m_LevelPools);
    FIELD(m_RarePercent).Within(0, 100);
    // A limit of MISSION_GROUP_COUNT stops no rare, since each group holds one mission.
    FIELD(m_MaxConcurrentRares).Within(0, MISSION_GROUP_COUNT);
}

DESCRIBE(MissionTrigger)
{
    FIELD(m_Quest);
    METHOD(OnTriggerEnter);
}

// Each entry counts as one step towards the objective, through the default amount of 1.
void MissionTrigger::OnTriggerEnter(const Ref<Component>&)
{
    MissionManager::Instance()->IncrementMissionScore(m_Quest);
}

// Copies the types out before any draw, because PopRandomPooledMission writes Rare into the very
// objects that the level pools hold. Read later, a type could be the drawn one and GivesType would
// compare against the wrong value.
void MissionManager::OnCreated()
{
    Super::OnCreated();
    for (const LevelPool& pool : m_LevelPools) {
        for (const MissionPtr& mission : pool.m_LevelPools) {
            if (mission)
                m_LevelTypes.emplace_back(mission->m_Name, mission->m_MissionType);
        }
    }
}

void MissionManager::OnFirstFrame()
{
    using State = GameController::State;
    // Complete and SkipMission cannot save the groups during the endless state, so the forced save
    // on leaving it is what stores the run's progress and replacements.
    GameController::Instance()->OnDidExitState.Subscribe(this, [this](State left, State) {
        if (left == State::Endless)
            SaveActiveMissionGroups(true);
    });
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &MissionManager::OnCloudDataDownloaded);
    FixBrokenData();
}

// Timed missions advance without a report from gameplay, so completion has to be looked for on
// each frame too. Before the groups are loaded both calls loop over nothing.
void MissionManager::OnFrame()
{
    ForEachTopMission({}, &Mission::UpdateTimedMission);
    CheckForComplete();
}

void MissionManager::OnCloudDataDownloaded()
{
    // The cached values must go before the groups load: FillPool asks CurrentLevel, which would
    // otherwise answer with the level from before the download and admit the wrong missions.
    m_CurrentScore.reset();
    m_CurrentLevel.reset();
    LoadActiveMissionGroups();
    FixBrokenData();
}

// Reports

bool MissionManager::AcceptsReports() const
{
    return !m_MissionGroups.empty() && IsTutorialComplete();
}

// Null top missions are passed over. The result tells whether the action ran at least once, not
// whether it changed anything.
template <class Action>
bool MissionManager::ForEachTopMission(std::optional<EObjectiveType> objective, Action action) const
{
    bool any = false;
    for (const MissionGroup& group : m_MissionGroups) {
        Mission* mission = group.TopMission().get();
        // With no objective given, value_or yields the mission's own type, which equals itself, so
        // every mission matches.
        if (mission && objective.value_or(mission->m_ObjectiveType) == mission->m_ObjectiveType) {
            std::invoke(action, *mission);
            any = true;
        }
    }
    return any;
}

// The chain stops early: completion is checked only when some top mission took the report. The
// check then covers all groups, so the result can be true for a mission of another objective.
bool MissionManager::IncrementMissionScore(EObjectiveType objective, float amount)
{
    const auto report = [&](Mission& mission) { mission.IncrementMissionScore(amount); };
    return AcceptsReports() && ForEachTopMission(objective, report) && CheckForComplete();
}

bool MissionManager::UsedPickup(ePickups pickup, int amount)
{
    const auto report = [&](Mission& mission) { mission.UsedPickup(pickup, amount); };
    return AcceptsReports() && ForEachTopMission(EObjectiveType::k_collectSpeficicPickup, report) && CheckForComplete();
}

// A mission that spans several sessions is only stopped, while the others have their progress
// reset. No completion check follows, so the result is false in each case.
bool MissionManager::FailNoGoldRun()
{
    if (AcceptsReports()) {
        ForEachTopMission(EObjectiveType::k_noCoinsDistance, [](Mission& mission) {
            if (mission.m_MissionLength == EMissionLength::k_multipleSessions)
                mission.StopMission();
            else
                mission.ResetProgress();
        });
    }
    return false;
}

void MissionManager::StartMissions()
{
    if (AcceptsReports())
        ForEachTopMission({}, &Mission::StartMission);
}

void MissionManager::StopMissions()
{
    if (AcceptsReports())
        ForEachTopMission({}, &Mission::StopMission);
}

void MissionManager::StartMission(EObjectiveType objective)
{
    if (AcceptsReports())
        ForEachTopMission(objective, &Mission::StartMission);
}

void MissionManager::StopMission(EObjectiveType objective)
{
    if (AcceptsReports())
        ForEachTopMission(objective, &Mission::StopMission);
}

void MissionManager::ResetTimedMission(EObjectiveType objective)
{
    if (AcceptsReports())
        ForEachTopMission(objective, &Mission::ResetTimedMission);
}

// Unlike the reports, this does not ask AcceptsReports, so it also works during the tutorial.
void MissionManager::ToastCurrentProgress()
{
    ForEachTopMission({}, &Mission::PushToast);
}

void MissionManager::ResetSessionProgress()
{
    for (MissionGroup& group : m_MissionGroups)
        group.ResetSessionProgress();
}

// Completing and skipping

bool MissionManager::CheckForComplete()
{
    // Each group is looked at once per call, so a replacement is not tested until the next check.
    bool any = false;
    for (MissionGroup& group : m_MissionGroups) {
        if (group.TopMission() && group.TopMission()->IsComplete()) {
            Complete(group);
            any = true;
        }
    }
    return any;
}

// Swaps the finished top mission for a new one, queues its reward and saves. The points are not
// added here; they wait in m_CompletedThisRun until that list is credited.
void MissionManager::Complete(MissionGroup& group)
{
    // A copy of the pointer, not a reference: TopMission refers to the front slot, which
    // PushMission changes below.
    const MissionPtr completed = group.TopMission();
    completed->ForceComplete();
    // Drawn while the completed mission is still on top, so its kind counts as a duplicate and, if
    // it is rare, it still counts in CountRares.
    const MissionPtr replacement = PopRandomPooledMission();
    group.PushMission(replacement);
    OnMissionComplete.Raise(completed, replacement ? replacement : completed);
    // The copy is taken before the mission is reset below, so that resetting or redrawing the
    // shared object cannot alter what is credited.
    m_CompletedThisRun.push_back(completed->Clone());

    // With nothing to draw, the mission stays in its group and begins again.
    if (replacement)
        RepoolMission(completed);
    else
        completed->ResetMission();
    // The top is the replacement, or the same mission begun again.
    if (group.TopMission())
        group.TopMission()->PushToast();
    SaveOutstandingCompletedList();
    SaveActiveMissionGroups();
    // The newcomer has missed the start of the run, so it is started now. The other top missions
    // receive StartMission again as well.
    if (IsInRun())
        StartMissions();

    User::Instance()->Increment(keys::kMissionsComplete);
    MetricsManager::LogEventWithParameters("Mission_Complete", {{"MissionType", EnumName(completed->m_MissionType)}});
}

int MissionManager::GetTotalCompleteMissions() const
{
    return User::Instance()->Get(keys::kMissionsComplete);
}

// A type outside the table costs one gem. A negative value becomes a huge index in the cast and
// takes the same way out.
int MissionManager::SkipCost(EMissionType type) const
{
    const auto index = static_cast<size_t>(type);
    return index < m_SkipTypeCost.size() ? m_SkipTypeCost[index] : 1;
}

// The mission is taken by value, so the pointer stays good even if the caller passed the group's
// own slot, which PushMission replaces. Null comes back when nothing was skipped.
MissionPtr MissionManager::SkipMission(MissionPtr mission, const Callback<>& retry)
{
    if (!mission)
        return nullptr;
    // The mission is found by name. PushMission drops the top one, which is the one found, because
    // a group holds a single mission.
    const auto group = std::ranges::find_if(m_MissionGroups, [&](const MissionGroup& candidate) {
        return candidate.GetMission(mission->m_Name) != nullptr;
    });
    if (group == m_MissionGroups.end()) {
        Log::Error("Something went very wrong, you're attempting to skip a mission that cannot be found in the active "
                   "mission groups.");
        return nullptr;
    }
    // Nothing is charged for a skip that has nothing to give.
    if (m_MissionPool.empty())
        return nullptr;
    // A result below zero means that the gems do not cover the price, and the groups and pool are
    // left as they are.
    if (User::Instance()->Decrement(keys::kGems, mission->GetSkipCost()) < 0) {
        NeedMoreCurrencyPopup::Instance()->DisplayPanel(ECurrencyType::Gems, mission->GetSkipCost(), retry);
        return nullptr;
    }

    // Drawn before the skipped mission returns to the pool, so the player cannot be given the same
    // one back.
    const MissionPtr replacement = PopRandomPooledMission();
    group->PushMission(replacement);
    RepoolMission(mission);
    SaveActiveMissionGroups();
    UI::Instance()->RefreshCurrency("Shop", "Sprite ShopBG");
    MetricsManager::LogEventWithParameters("Purchase", {{"MissionSkip", mission->GetMissionText()}});
    return replacement;
}

// The pool

void MissionManager::FillPool()
{
    // Rebuilds the pool from the level pools for the current level: thresholds 2 and 5 admit
    // levels 2, 3 and 4. Missions that stand in a group are put in as well, so whoever calls this
    // must take them out again, as the loading and LevelUp do.
    m_MissionPool.clear();
    for (const LevelPool& pool : m_LevelPools) {
        if (pool.m_AddThreshold <= CurrentLevel() && CurrentLevel() < pool.m_RemoveThreshold)
            m_MissionPool.insert(m_MissionPool.end(), pool.m_LevelPools.begin(), pool.m_LevelPools.end());
    }
}

// Duplicate means the same objective type, not the same name. The action is empty because only the
// answer of ForEachTopMission matters.
bool MissionManager::CheckForDuplicate(const Mission& candidate) const
{
    return ForEachTopMission(candidate.m_ObjectiveType, [](const Mission&) {});
}

int MissionManager::CountRares() const
{
    int rares = 0;
    for (const MissionGroup& group : m_MissionGroups) {
        for (const MissionPtr& mission : group.Missions())
            rares += mission && mission->m_MissionType == EMissionType::Rare;
    }
    return rares;
}

// Draws at random among the missions whose objective no top mission has, takes the draw out of the
// pool and may make it rare. If every pooled kind is active already, a duplicate kind is accepted
// rather than leaving a slot empty.
MissionPtr MissionManager::PopRandomPooledMission()
{
    std::vector<MissionPtr> eligible = m_MissionPool;
    std::erase_if(eligible, [this](const MissionPtr& mission) { return CheckForDuplicate(*mission); });
    if (eligible.empty()) {
        Log::Error("[Missions] The pool holds no mission of a kind that is not active already");
        eligible = m_MissionPool;
    }
    if (eligible.empty())
        return nullptr;

    const MissionPtr drawn = eligible[Random::Range(0, static_cast<int>(eligible.size()))];
    // Removes each entry with this pointer, so a mission that two admitted levels list cannot be
    // drawn a second time while it is active.
    std::erase(m_MissionPool, drawn);
    // The count is taken before this mission joins. With a limit of 1, a draw may turn rare while
    // none or one stands, but not while two do. A percentage of 10 makes that about one draw in
    // ten.
    if (CountRares() <= m_MaxConcurrentRares && Random::Range(0.0f, 100.0f) <= m_RarePercent)
        drawn->m_MissionType = EMissionType::Rare;
    return drawn;
}

// Takes the first entry of that name out of the pool, or gives null when the pool has none.
MissionPtr MissionManager::GetMissionFromPool(std::string_view name)
{
    const auto found = std::ranges::find(m_MissionPool, name, &Mission::m_Name);
    if (found == m_MissionPool.end())
        return nullptr;
    // Copied before the erase, which makes the iterator invalid.
    const MissionPtr mission = *found;
    m_MissionPool.erase(found);
    Log::Info("Popped mission from pool: " + mission->m_Name);
    return mission;
}

// A name that several levels list with different types passes with any of those types.
bool MissionManager::GivesType(std::string_view name, EMissionType type) const
{
    return type == EMissionType::Rare ||
           std::ranges::find(m_LevelTypes, std::pair(std::string(name), type)) != m_LevelTypes.end();
}

std::string MissionManager::SavedGroupProblem(std::string_view text) const
{
    // An empty text is accepted before the parse result is looked at, so a group that was never
    // saved is no problem.
    const std::optional<std::vector<Json>> slots = MissionGroup::SavedMissions(text);
    if (text.empty())
        return {};
    if (!slots)
        return "it is no group of missions";
    if (std::ssize(*slots) > MissionGroup::MISSIONS_PER_GROUP)
        return Format("it holds {0} missions, but a group holds {1}", slots->size(), MissionGroup::MISSIONS_PER_GROUP);
    for (const Json& slot : *slots) {
        const Json* name = slot.Find("m_Name");
        const MissionPtr* level = nullptr;
        for (const LevelPool& pool : m_LevelPools) {
            const auto found = std::ranges::find_if(pool.m_LevelPools, [&](const MissionPtr& mission) {
                return mission && name && name->IsString() && mission->m_Name == name->AsString();
            });
            level = found == pool.m_LevelPools.end() ? level : &*found;
        }
        // A mission that no level has is left out as the group loads.
        if (!level)
            continue;
        // The save is restored onto a copy, so checking it leaves the level's shared mission
        // untouched.
        Mission saved = **level;
        if (!saved.RestoreFromJSON(slot))
            return Format("its mission {0} is kept in no form that a mission reads", saved.m_Name);
        if (!GivesType(saved.m_Name, saved.m_MissionType))
            return Format("its mission {0} is {1}, which no level makes it", saved.m_Name,
                          EnumName(saved.m_MissionType));
        if (saved.IsComplete())
            return Format("its mission {0} is complete, or counted up to its target", saved.m_Name);
    }
    return {};
}

// A timer left running would complete the mission by itself when it is next drawn in the menus.
void MissionManager::RepoolMission(const MissionPtr& mission)
{
    mission->StopMission();
    mission->ResetMission();
    // The level is not checked here, so the mission can be drawn again until FillPool next
    // rebuilds the pool.
    m_MissionPool.push_back(mission);
}

// Points and levels

void MissionManager::QuietlyProcessCompletedMissions()
{
    // The list is emptied before the first mission is credited, so each completion pays once, even
    // if this is called again.
    for (const MissionPtr& mission : std::exchange(m_CompletedThisRun, {}))
        PostGameComplete(*mission);
}

void MissionManager::PostGameComplete(const Mission& mission)
{
    IncreaseMissionScore(mission.GetPoints());
    AwardBonus(mission);
}

// Only rare missions pay a bonus, and a bonus that is neither gems nor coins pays nothing.
void MissionManager::AwardBonus(const Mission& mission)
{
    if (mission.m_MissionType != EMissionType::Rare)
        return;
    if (mission.m_Bonus == EMissionBonus::Gems)
        User::Instance()->Increment(keys::kGems, mission.m_BonusCount);
    else if (mission.m_Bonus == EMissionBonus::Coins)
        User::Instance()->Increment(keys::kCoins, mission.m_BonusCount);
}

// A stored level outside the range would admit no mission at all.
int MissionManager::CurrentLevel() const
{
    // Read once and then cached until LevelUp or a cloud download changes it. std::clamp requires
    // MaxLevel to be at least 1.
    if (!m_CurrentLevel)
        m_CurrentLevel = std::clamp(User::Instance()->Get(keys::kMissionLevel), 1, MaxLevel());
    return *m_CurrentLevel;
}

int MissionManager::CurrentScore() const
{
    if (!m_CurrentScore)
        m_CurrentScore = User::Instance()->Get(keys::kMissionScore);
    return *m_CurrentScore;
}

// The curve's fraction is dropped, so 12.9 asks for 12 points.
int MissionManager::PointsForCurrentLevel() const
{
    return TruncateToInt(m_ScoreThresholdCurve.Evaluate(static_cast<float>(CurrentLevel())));
}

// Each level is evaluated because the curve need not rise steadily, so the last level may not be
// the dearest.
int MissionManager::MostPointsForALevel() const
{
    int most = 0;
    for (int level = 1; level <= MaxLevel(); ++level)
        most = std::max(most, TruncateToInt(m_ScoreThresholdCurve.Evaluate(static_cast<float>(level))));
    return most;
}

// With 8 points held, 5 gained and 10 needed, the sum of 13 raises the level and 3 remain. The
// score is stored after LevelUp so that the remainder is what gets saved.
void MissionManager::IncreaseMissionScore(int points)
{
    m_CurrentScore = static_cast<int>(int64_t{CurrentScore()} + points);
    if (*m_CurrentScore >= PointsForCurrentLevel())
        LevelUp();
    User::Instance()->Set(keys::kMissionScore, *m_CurrentScore);
}

void MissionManager::LevelUp()
{
    // The points are subtracted before the level rises, because PointsForCurrentLevel depends on
    // the level. The cached score must be set already, as IncreaseMissionScore sees to.
    Log::Info("Level up triggered!");
    *m_CurrentScore -= PointsForCurrentLevel();
    m_CurrentLevel = std::min(CurrentLevel() + 1, MaxLevel());
    User::Instance()->Set(keys::kMissionLevel, *m_CurrentLevel);
    FillPool();
    // The refilled pool contains the active missions again. They are taken out by name so that
    // none is drawn while it already stands in a group.
    ForEachTopMission({}, [this](const Mission& mission) { GetMissionFromPool(mission.m_Name); });
}

// With no speed levels the last index is -1, and so is the result, for which SpeedLevelAt gives
// null. std::clamp would not do here, as its bounds would be crossed. With three levels, a stored
// 7 gives 2.
int MissionManager::SpeedLevelIndex() const
{
    const int last = static_cast<int>(m_LevelSettings.size()) - 1;
    return std::min(std::max(User::Instance()->Get(keys::kMissionSpeedLevel), 0), last);
}

// Out-of-range indexes are expected: SpeedLevelNamePrev asks for -1 when the first level is
// current.
const MissionManager::SpeedLevel* MissionManager::SpeedLevelAt(int index) const
{
    return index >= 0 && index < std::ssize(m_LevelSettings) ? &m_LevelSettings[index] : nullptr;
}

std::string MissionManager::SpeedLevelNameAt(int index) const
{
    const SpeedLevel* level = SpeedLevelAt(index);
    return level ? level->m_Name : std::string();
}

int MissionManager::SpeedLevelIncrease() const
{
    const SpeedLevel* level = SpeedLevelSettings();
    return level ? level->m_SpeedIncrease : 0;
}

// The curve turns the mission level into a speed level: a value of 2.8 entitles to index 2, so a
// player at index 1 moves up and the next call returns false.
bool MissionManager::UpdateUserLevel()
{
    if (SpeedLevelIndex() >= TruncateToInt(m_LevelThresholdCurve.Evaluate(static_cast<float>(CurrentLevel()))))
        return false;
    User::Instance()->Increment(keys::kMissionSpeedLevel);
    return true;
}

// Saving

void MissionManager::LoadActiveMissionGroups()
{
    // The pool must be full before the groups are read, because FromJSON takes its missions from
    // it.
    FillPool();
    m_MissionGroups.assign(MISSION_GROUP_COUNT, {});

    // All saved missions leave the pool before any is drawn from it.
    bool generated = false;
    for (size_t i = 0; i < m_MissionGroups.size(); ++i) {
        if (!m_MissionGroups[i].FromJSON(User::Instance()->Get(keys::kMissionGroup(i)), *this)) {
            Log::Warning(Format("Failed to load existing data for mission group {0} Generating new mission group", i));
            generated = true;
        }
    }
    // Fills the slots that the saves left empty, including those of a group that failed to load.
    for (MissionGroup& group : m_MissionGroups)
        group.PopulateNulls(*this);

    if (generated)
        SaveActiveMissionGroups();
    // Comes last because crediting may raise the level, and LevelUp needs the groups in place to
    // keep their missions out of the new pool.
    QuietlyProcessCompletedMissions();
}

void MissionManager::SaveActiveMissionGroups(bool force)
{
    if (!force && IsInEndless())
        return;
    for (size_t i = 0; i < m_MissionGroups.size(); ++i) {
        JSONBuilder builder;
        m_MissionGroups[i].ToJSON(builder);
        User::Instance()->Set(keys::kMissionGroup(i), builder.ToString());
    }
}

// Each mission is written as JSON text inside a JSON array of strings, so a reader has to parse
// twice.
void MissionManager::SaveOutstandingCompletedList(bool force)
{
    if (!force && IsInEndless())
        return;
    Json texts = Json::Array();
    for (const MissionPtr& mission : m_CompletedThisRun) {
        JSONBuilder builder;
        mission->ParametersToJSON(builder);
        texts.Append(builder.ToString());
    }
    User::Instance()->Set(keys::kMissionsOutstanding, texts.Dump());
}

std::vector<MissionPtr> MissionManager::LoadOutstandingCompletedMissions() const
{
    std::vector<MissionPtr> missions;
    const std::optional<Json> texts = Json::Parse(User::Instance()->Get(keys::kMissionsOutstanding));
    if (!texts || !texts->IsArray())
        return missions;
    for (const Json& text : texts->AsArray()) {
        // An entry that is not a string, or whose text does not parse, is left out and the rest
        // are still read.
        if (const std::optional<Json> saved = text.IsString() ? Json::Parse(text.AsString()) : std::nullopt)
            missions.emplace_back(std::make_shared<Mission>())->RestoreFromJSON(*saved);
    }
    return missions;
}

// Forced, so that the stored list is emptied along with the one in memory even in the endless
// state.
void MissionManager::ClearSessionList()
{
    m_CompletedThisRun.clear();
    SaveOutstandingCompletedList(true);
}

void MissionManager::FixBrokenData()
{
    if (User::Instance()->Find(keys::kMissionsOutstanding) == "")
        User::Instance()->Set(keys::kMissionsOutstanding, "[]");
}

}  // namespace grumm
