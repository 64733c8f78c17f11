#pragma once

#include "base/SingletonComponent.h"
#include "metagame/missions/MissionGroup.h"

namespace grumm {

// Owns the three active missions, the pool that replaces them, and the mission level, which is the base of the score
// multiplier. Gameplay reports to it; a completed mission is replaced at once and earns its points after the run.
// Nothing is written to the settings during the endless run.
class MissionManager : public SingletonComponent<MissionManager> {
    TYPE(MissionManager, SingletonComponent<MissionManager>);

public:
    static constexpr int MISSION_GROUP_COUNT = 3;

    struct SpeedLevel {
        RECORD(SpeedLevel);
        std::string m_Name;  // a text id
        int m_SpeedIncrease = 0;
    };

    // Missions that can be drawn from the first level up to, but not at, the second.
    struct LevelPool {
        RECORD(LevelPool);
        int m_AddThreshold = 0;
        int m_RemoveThreshold = 0;
        std::vector<MissionPtr> m_LevelPools;
    };

    // Loads the groups from the settings.
    void GetFromServer() { LoadActiveMissionGroups(); }

    // Reports. They are ignored until the groups are loaded and the tutorial is over. True when a mission completed.
    bool IncrementMissionScore(EObjectiveType objective, float amount = 1);
    bool UsedPickup(ePickups pickup, int amount = 1);
    bool FailNoGoldRun();
    void StartMissions();
    void StopMissions();
    void StartMission(EObjectiveType objective);
    void StopMission(EObjectiveType objective);
    void ResetTimedMission(EObjectiveType objective);

    void ToastCurrentProgress();
    // Takes their progress from the unfinished one-run missions.
    void ResetSessionProgress();

    // Empty until they are loaded.
    const std::vector<MissionGroup>& GetActiveMissions() const { return m_MissionGroups; }
    int GetTotalCompleteMissions() const;
    // Copies of the missions that are complete but not yet credited. The goals page takes them out as it credits them.
    std::vector<MissionPtr>& GetCompletedLastRun() { return m_CompletedThisRun; }
    void ClearSessionList();
    void QuietlyProcessCompletedMissions();
    void PostGameComplete(const Mission& mission);
    void AwardBonus(const Mission& mission);

    int CurrentLevel() const;
    // The points gathered towards the next level, and how many that takes.
    int CurrentScore() const;
    int PointsForCurrentLevel() const;
    // The most that any level takes: no more are ever kept towards the next.
    int MostPointsForALevel() const;
    int DifficultyLevels() const { return static_cast<int>(m_LevelPools.size()); }
    // Gains at most one level. At the highest the points wrap all the same.
    void IncreaseMissionScore(int points);

    int SpeedLevelIndex() const;
    // Null when there is none.
    const SpeedLevel* SpeedLevelSettings() const { return SpeedLevelAt(SpeedLevelIndex()); }
    int SpeedLevelIncrease() const;
    std::string SpeedLevelName() const { return SpeedLevelNameAt(SpeedLevelIndex()); }
    std::string SpeedLevelNamePrev() const { return SpeedLevelNameAt(SpeedLevelIndex() - 1); }
    // Raises the speed level by one step, when the mission level entitles the player to more.
    bool UpdateUserLevel();

    int SkipCost(EMissionType type) const;
    // Replaces a mission for gems, and gives the new one. With too few it offers more, and then calls `retry`.
    MissionPtr SkipMission(MissionPtr mission, const Callback<>& retry = {});

    // For the missions and their groups.
    void SaveActiveMissionGroups(bool force = false);
    // Prefers a kind that no top mission has. Null when the pool is empty.
    MissionPtr PopRandomPooledMission();
    MissionPtr GetMissionFromPool(std::string_view name);
    // Whether a save may hold a mission of that name and type: the type that one of its levels gives it, or rare, which
    // any mission may be drawn as.
    bool GivesType(std::string_view name, EMissionType type) const;
    // Why a group's save, as the cloud brings it, is none that this game writes: a mission of a type that its levels do
    // not give it would change its points and bonus, and one complete or counted up to its target would pay as it
    // loads. Empty when a device could have written it.
    std::string SavedGroupProblem(std::string_view text) const;
    // The completions as they were last saved. They are never credited from here, for the list may be stale.
    std::vector<MissionPtr> LoadOutstandingCompletedMissions() const;

    // The completed mission, and the one that took its place.
    Event<const MissionPtr&, const MissionPtr&> OnMissionComplete;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnCloudDataDownloaded();

    bool AcceptsReports() const;
    // Acts on the top missions of that kind, or of any; false when there were none.
    template <class Action>
    bool ForEachTopMission(std::optional<EObjectiveType> objective, Action action) const;
    bool CheckForComplete();
    void Complete(MissionGroup& group);

    void FillPool();
    bool CheckForDuplicate(const Mission& candidate) const;
    int CountRares() const;
    void RepoolMission(const MissionPtr& mission);
    void LevelUp();
    const SpeedLevel* SpeedLevelAt(int index) const;
    std::string SpeedLevelNameAt(int index) const;

    void LoadActiveMissionGroups();
    void SaveOutstandingCompletedList(bool force = false);
    void FixBrokenData();

    Curve m_ScoreThresholdCurve;
    std::array<int, 4> m_SkipTypeCost{1, 1, 1, 1};  // gems, one for each EMissionType
    Curve m_LevelThresholdCurve;
    std::vector<SpeedLevel> m_LevelSettings;
    std::vector<LevelPool> m_LevelPools;
    float m_RarePercent = 10;
    int m_MaxConcurrentRares = 1;  // one more than this can stand at once

    // Each level mission's name and type as the levels give them, before any is drawn rare.
    std::vector<std::pair<std::string, EMissionType>> m_LevelTypes;
    std::vector<MissionPtr> m_MissionPool;
    std::vector<MissionGroup> m_MissionGroups;
    std::vector<MissionPtr> m_CompletedThisRun;
    mutable std::optional<int> m_CurrentScore;
    mutable std::optional<int> m_CurrentLevel;
};

// Reports an objective whenever something enters its trigger.
class MissionTrigger : public Component {
    TYPE(MissionTrigger, Component);

    void OnTriggerEnter(const Ref<Component>&);

    EObjectiveType m_Quest = EObjectiveType::k_boostStart;
};

}  // namespace grumm
