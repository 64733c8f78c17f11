/*
 * Keeps a row of mission slots and moves it to and from its saved text. A save holds a few fields
 * of each mission, so FromJSON fetches the missions from the manager by name and lays the saved
 * progress over them. A slot is null when no mission was found for it; the methods step round it,
 * and PopulateNulls tries to fill it.
 */
#include "metagame/missions/MissionGroup.h"

#include "base/json/JSONBuilder.h"
#include "base/json/SavedRecord.h"
#include "metagame/missions/MissionManager.h"

namespace grumm {

namespace {

// A group as the profile keeps it: the version of the form, its name, and what each mission keeps of itself.
struct SavedGroup {
    RECORD(SavedGroup);
    int kVersion = MissionGroup::kVersion;
    std::string m_debugName;
    std::vector<Json> m_missions;
};

DESCRIBE(SavedGroup)
{
    FIELD(kVersion);
    FIELD(m_debugName);
    FIELD(m_missions);
}

}  // namespace

MissionPtr MissionGroup::GetMission(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_missions, [&](const MissionPtr& m) { return m && m->m_Name == name; });
    return found == m_missions.end() ? nullptr : *found;
}

// A null slot gives an empty name, so the positions match those of the slots.
std::vector<std::string> MissionGroup::GetGroupIDs() const
{
    std::vector<std::string> names;
    for (const MissionPtr& mission : m_missions)
        names.push_back(mission ? mission->m_Name : std::string());
    return names;
}

// Adding one and erasing the first keeps the size, and the oldest mission leaves. The reset clears
// progress that the shared record may still carry.
void MissionGroup::PushMission(const MissionPtr& mission)
{
    if (!mission)
        return;
    mission->ResetMission();
    m_missions.push_back(mission);
    m_missions.erase(m_missions.begin());
}

// The slot is filled inside the condition; if the manager gives null, it stays empty for a later
// call.
void MissionGroup::PopulateNulls(MissionManager& manager)
{
    for (MissionPtr& mission : m_missions) {
        if (!mission && (mission = manager.PopRandomPooledMission()))
            mission->ResetMission();
    }
}

void MissionGroup::ResetSessionProgress()
{
    for (const MissionPtr& mission : m_missions) {
        if (mission && mission->m_MissionLength == EMissionLength::k_oneSession)
            mission->ResetProgress();
    }
}

void MissionGroup::ToJSON(JSONBuilder& builder) const
{
    SavedGroup saved{kVersion, m_debugName, {}};
    for (const MissionPtr& mission : m_missions) {
        if (mission)
            saved.m_missions.push_back(mission->SavedParameters());
    }
    builder.BeginObject();
    builder.AppendMembers(SaveRecord(saved));
    builder.EndObject();
}

// The tests come before the first change, so a save that they refuse leaves the group as it was.
bool MissionGroup::FromJSON(std::string_view text, MissionManager& manager)
{
    SavedGroup saved;
    if (text.empty() || !LoadRecord(saved, Json::Parse(text).value_or(Json())) || saved.m_missions.empty())
        return false;

    // The builder escapes nothing, so a name that needs it would spoil the next save.
    m_debugName = std::move(saved.m_debugName);
    // The unsigned parameter keeps bytes of 128 and above, such as those of accented letters in
    // UTF-8, which a signed char would make negative and so remove.
    std::erase_if(m_debugName, [](unsigned char c) { return c == '"' || c == '\\' || c < ' '; });
    m_missions.clear();
    for (const Json& slot : saved.m_missions) {
        const Json* name = slot.Find("m_Name");
        if (const MissionPtr& mission =
                m_missions.emplace_back(manager.GetMissionFromPool(name && name->IsString() ? name->AsString() : "")))
            mission->RestoreFromJSON(slot);
    }
    return true;
}

// Unlike FromJSON, it accepts an empty list, and it fetches no missions.
std::optional<std::vector<Json>> MissionGroup::SavedMissions(std::string_view text)
{
    SavedGroup saved;
    if (!LoadRecord(saved, Json::Parse(text).value_or(Json())))
        return std::nullopt;
    return std::move(saved.m_missions);
}

}  // namespace grumm
