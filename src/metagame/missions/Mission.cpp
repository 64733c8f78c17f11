/*
 * Counts the progress of one objective and gives the text, sprite and numbers that show it.
 * Progress comes in through four methods that end in Advance, which caps the counter, saves the
 * groups and lets CheckForCompletion raise the toast. A mission is complete by its flag or by a
 * full counter, and the resets treat the two differently. A save takes only the fields named in
 * kSavedFields.
 */
#include "metagame/missions/Mission.h"

#include "base/json/JSONBuilder.h"
#include "base/json/SavedRecord.h"
#include "metagame/missions/MissionManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {

namespace {

constexpr std::string_view kNoIcon = "close symbol";
constexpr int kLevelsPerTarget = 5;
// What a mission group keeps of each of its missions, in this order; the rest comes from the pool.
constexpr std::string_view kSavedFields[] = {"m_Name", "m_Counter", "m_Complete", "m_MissionType"};

struct Look {
    std::string_view textId;
    std::string_view sprite;
};

// In the order of EObjectiveType.
constexpr Look kLooks[] = {
    {"Missions_Slam", "Icon_Graphic_Slam"},
    {"Missions_DailyChallenge", "Icon_DailyChallenge"},
    {"Missions_Jump", "Icon_Graphic_Jump"},
    {"Missions_StaySameLane", "Icon_Graphic_Time"},
    {"Missions_Vist", "Icon_Graphic_Visit"},
    {"Missions_ScorePoints", "Icon_Graphic_Score"},
    {"Missions_CollectCoins", "Icon_Graphic_Coin"},
    {"Missions_PickupPowerups", "Icon_Graphic_BoostMenu"},
    {"Missions_PickupSpecificPowerup", kNoIcon},
    {"Missions_RollInLane", "Icon_Graphic_Duck"},
    {"Missions_Dirt", "Icon_Graphic_Dirt"},
    {"Missions_CoinsWithMagnet", "Icon_Graphic_Magnet"},
    {"Missions_JumpGator", "Icon_Graphic_JumpGator"},
    {"Missions_SpendCoins", "Icon_Graphic_Coin"},
    {"Missions_TriggerRevival", "Icon_Retry_Off"},
    {"Missions_BoostStart", "Icon_Graphic_BoostStart"},
    {"Missions_JumpBolder", "Icon_Graphic_JumpBoulder"},
    {"Missions_LaneChange", "Icon_Graphic_LaneChange"},
    {"Missions_FlyThroughRings", "Icon_Graphic_Zuzezazidov"},
    {"Missions_HighJump", "Icon_Graphic_DoubleJump"},
    {"Missions_BossGrumm", "Icon_Graphic_BossGrumm"},
    {"Missions_BossGrummlina", "Icon_Graphic_BossGrummlina"},
    {"Missions_JumpObstacles", "Icon_Graphic_Jump"},
    {"Missions_DuckObstacles", "Icon_Graphic_Duck"},
    {"Missions_FindHiddenRoutes", "Icon_Graphic_HiddenRoute"},
    {"Missions_CollectNoCoins", "Icon_Graphic_NoStars"},
    {"Missions_CollectStarBag", "Icon_Graphic_Starbag"},
    {"Missions_DefeatMorwen", "morwen power bar bg"},
};
// Catches a missing or surplus row when an objective is added, but not rows in the wrong order.
static_assert(std::size(kLooks) == size_t(EObjectiveType::k_defeatMorwen) + 1);

const Look* LookOf(EObjectiveType objective)
{
    const auto index = static_cast<size_t>(objective);
    return index < std::size(kLooks) ? &kLooks[index] : nullptr;
}

std::string_view SpriteOf(ePickups pickup)
{
    switch (pickup) {
    case ePickups::Zuzezazidov: return "Icon_Graphic_Zuzezazidov";
    case ePickups::Magnet: return "Icon_Graphic_Magnet";
    case ePickups::ScoreMultiplier: return "Icon_Graphic_ScoreMultiplier";
    case ePickups::CoinJump: return "Icon_Graphic_CoinJump";
    case ePickups::DoubleJump: return "Icon_Graphic_DoubleJump";
    default: return kNoIcon;
    }
}

}  // namespace

// The names in kSavedFields must match fields listed here. The timer and started flags are not
// listed, so they are no part of the record.
DESCRIBE(Mission)
{
    FIELD(m_Name);
    FIELD(m_ObjectiveType);
    FIELD(m_MissionLength);
    FIELD(m_MissionType);
    FIELD(m_ScalingTarget).Within(1, 10'000'000);
    FIELD(m_Param2);
    FIELD(m_Bonus);
    FIELD(m_BonusCount).Within(0, 1000);
    FIELD(m_Counter).Within(0, 10'000'000);
    FIELD(m_Complete);
}

// Levels 1 to 5 take the first entry, 6 to 10 the second, and levels past the list the last: with
// two entries, level 12 gives 11 / 5 = 2, cut to 1. The outer max covers levels below 1. An empty
// list makes at throw.
int Mission::GetScaledTarget(int level) const
{
    const int last = static_cast<int>(m_ScalingTarget.size()) - 1;
    return m_ScalingTarget.at(std::max(std::min((level - 1) / kLevelsPerTarget, last), 0));
}

// A Rare mission gives 1 point, as a Short one does.
int Mission::GetPoints() const
{
    return m_MissionType == EMissionType::Long ? 3 : m_MissionType == EMissionType::Medium ? 2 : 1;
}

int Mission::GetSkipCost() const
{
    return MissionManager::Instance()->SkipCost(m_MissionType);
}

std::string Mission::GetMissionText()
{
    const Look* look = LookOf(m_ObjectiveType);
    if (!look)
        Log::Info("Mission without text description");
    // Done before the id is built, because the test for the OneRun suffix reads the length. A
    // one-session jump mission gets Missions_JumpOneRun.
    if (m_ObjectiveType == EObjectiveType::k_noCoinsDistance)
        m_MissionLength = EMissionLength::k_multipleSessions;

    std::string id(look ? look->textId : "Null");
    if (look && m_MissionLength == EMissionLength::k_oneSession)
        id += "OneRun";
    const bool namesPickup = m_ObjectiveType == EObjectiveType::k_collectSpeficicPickup;
    return Localise(id, LocaliseNumber(GetScaledTarget()), namesPickup ? Localise(EnumName(m_Param2)) : std::string());
}

std::string_view Mission::GetSpriteName() const
{
    // Tested first, since the table's row for this objective holds only the fallback icon.
    if (m_ObjectiveType == EObjectiveType::k_collectSpeficicPickup)
        return SpriteOf(m_Param2);
    const Look* look = LookOf(m_ObjectiveType);
    return look ? look->sprite : kNoIcon;
}

// Outside a run, a one-session mission shows its whole target, whatever the counter holds.
// Otherwise the fraction is cut off: a target of 20 and a counter of 12.5 leave 7.
int Mission::GetRemain(bool inRun) const
{
    if (IsComplete())
        return 0;
    const bool startsAfresh = !inRun && m_MissionLength == EMissionLength::k_oneSession;
    return startsAfresh ? GetScaledTarget() : TruncateToInt(Target() - m_Counter);
}

// The counter stops at the target: 48 of 50 plus 5 gives 50.
void Mission::Advance(float counter)
{
    m_Counter = std::min(counter, Target());
    MissionManager::Instance()->SaveActiveMissionGroups();
    CheckForCompletion();
}

void Mission::IncrementMissionScore(float amount)
{
    if (amount != 0 && !m_Complete && m_QuestStarted)
        Advance(m_Counter + amount);
}

// A pick-up other than m_Param2 adds 0 but still goes through Advance, with its save and check.
void Mission::UsedPickup(ePickups pickup, int amount)
{
    if (amount != 0 && !m_Complete)
        Advance(m_Counter + static_cast<float>(pickup == m_Param2 ? amount : 0));
}

// The counter holds the best combo, not a sum: at 7, a combo of 5 changes nothing and one of 9
// makes it 9.
void Mission::SetGrindComboMax(int combo)
{
    if (!m_Complete && static_cast<float>(combo) > m_Counter)
        Advance(static_cast<float>(combo));
}

// StartMission sets the timer for same-lane missions alone, so for others this does nothing. While
// the timer runs, each call asks for a save.
void Mission::UpdateTimedMission()
{
    if (!m_Complete && m_TimerStarted)
        Advance(m_Counter + Time::Delta());
}

// The flag keeps a finished mission from raising a second toast. ForceComplete fills only the
// counter, so its toast comes with the next check.
void Mission::CheckForCompletion()
{
    if (m_Complete || m_Counter < Target())
        return;
    PushToast();
    m_Complete = true;
}

void Mission::StartMission()
{
    m_QuestStarted = true;
    m_TimerStarted = m_ObjectiveType == EObjectiveType::k_runInSameLane;
}

void Mission::StopMission()
{
    if (m_ObjectiveType == EObjectiveType::k_runInSameLane || m_ObjectiveType == EObjectiveType::k_noCoinsDistance)
        m_QuestStarted = m_TimerStarted = false;
}

// Fills the counter and sets the flag directly, so no toast is raised and no save is asked for
// here.
void Mission::SkipMission()
{
    SetFromUserStore(0, true);
}

// The flag is kept, so a mission that has it set still counts as complete with a counter of 0.
void Mission::ResetTimedMission()
{
    if (m_ObjectiveType == EObjectiveType::k_runInSameLane)
        m_Counter = 0;
}

void Mission::ResetProgress()
{
    if (!m_Complete)
        m_Counter = 0;
}

void Mission::ResetMission()
{
    m_Counter = 0;
    m_Complete = false;
}

// Turns what remains into a counter: 20 left of 50 gives 30.
void Mission::SetFromUserStore(int remaining, bool complete)
{
    m_Counter = Target() - static_cast<float>(remaining);
    m_Complete = complete;
}

void Mission::PushToast()
{
    ToastManager::Instance()->QueueToast(ToastMessageData::CreateMessage(
        GetMissionText(), std::string(GetSpriteName()), {}, nullptr, {}, GetScaledTarget(), TruncateToInt(m_Counter)));
}

Json Mission::SavedParameters() const
{
    return SaveRecord(*this, kSavedFields);
}

void Mission::ParametersToJSON(JSONBuilder& builder) const
{
    builder.BeginObject();
    builder.AppendMembers(SavedParameters());
    builder.EndObject();
}

bool Mission::RestoreFromJSON(const Json& saved)
{
    return LoadRecord(*this, saved, kSavedFields);
}

}  // namespace grumm
