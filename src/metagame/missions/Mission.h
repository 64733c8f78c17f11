#pragma once

#include "game/pickups/ePickups.h"

namespace grumm {

class JSONBuilder;

ENUM(EObjectiveType, k_slam, k_completeDailyChallenge, k_jump, k_runInSameLane, k_visit, k_collectPoints,
     k_collectCoins, k_collectPickups, k_collectSpeficicPickup, k_roll, k_dirt, k_coinMagnet, k_jumpGator, k_spendCoins,
     k_triggerRevivals, k_boostStart, k_jumpBoulder, k_laneChange, k_flyThroughRings, k_highJump, k_bossGrumm,
     k_bossGrummlina, k_jumpSmallObstacles, k_duckSmallObstacles, k_findHiddenRoutes, k_noCoinsDistance,
     k_collectStarBags, k_defeatMorwen);
ENUM(EMissionLength, k_oneSession, k_multipleSessions);
ENUM(EMissionType, Short, Medium, Long, Rare);
ENUM(EMissionBonus, None, Gems, Coins, MysteryBox_Green, MysteryBox_Red, MysteryBox_Gold);

// One objective with a target count, and the progress towards it. One record stands in its level pool and also in the
// manager's pool or in a group, so its progress, its rarity and its started flag go with it.
class Mission : public Record {
    TYPE(Mission, Record);

public:
    // One entry of the list for each five levels. The game only ever asks for level 1.
    int GetScaledTarget(int level = 1) const;
    int GetPoints() const;
    int GetSkipCost() const;
    // It makes a no-coins mission a multi-run one, for that kind has no one-run text.
    std::string GetMissionText();
    std::string_view GetSpriteName() const;

    float CurrentCounter() const { return m_Counter; }
    bool QuestStarted() const { return m_QuestStarted; }
    bool IsComplete() const { return m_Complete || m_Counter >= Target(); }
    int GetRemain(bool inRun) const;

    // Each of these four saves the groups and checks for completion. Only the first needs the mission to be started.
    void IncrementMissionScore(float amount);
    void UsedPickup(ePickups pickup, int amount);
    void SetGrindComboMax(int combo);
    void UpdateTimedMission();
    void CheckForCompletion();

    void StartMission();
    // Only same-lane and no-coins missions stop; the others count between runs too.
    void StopMission();
    void ForceComplete() { m_Counter = Target(); }
    void SkipMission();
    void ResetTimedMission();
    void ResetProgress();
    void ResetMission();
    void SetFromUserStore(int remaining, bool complete);
    void PushToast();

    std::shared_ptr<Mission> Clone() const { return std::make_shared<Mission>(*this); }
    // Its name and progress. A save that does not suit them as a whole is ignored, and gives false.
    Json SavedParameters() const;
    void ParametersToJSON(JSONBuilder& builder) const;
    bool RestoreFromJSON(const Json& saved);

    std::string m_Name;
    EObjectiveType m_ObjectiveType = EObjectiveType::k_coinMagnet;
    EMissionLength m_MissionLength = EMissionLength::k_multipleSessions;
    EMissionType m_MissionType = EMissionType::Short;
    std::vector<int> m_ScalingTarget{1};
    ePickups m_Param2 = ePickups::Grumm;  // what a specific pick-up mission counts
    EMissionBonus m_Bonus = EMissionBonus::None;
    int m_BonusCount = 0;

private:
    float Target() const { return static_cast<float>(GetScaledTarget()); }
    void Advance(float counter);

    float m_Counter = 0;
    bool m_Complete = false;
    bool m_TimerStarted = false;
    bool m_QuestStarted = false;
};

using MissionPtr = std::shared_ptr<Mission>;

}  // namespace grumm
