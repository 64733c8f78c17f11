#include "metagame/missions/MissionGroup.h"

#include "base/json/JSONBuilder.h"
#include "metagame/missions/MissionManager.h"

namespace grumm {

namespace {

std::string TextAt(const Json& map, std::string_view key)
{
    return map[key].IsString() ? map[key].AsString() : std::string();
}

}  // namespace

MissionPtr MissionGroup::GetMission(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_missions, [&](const MissionPtr& m) { return m && m->m_Name == name; });
    return found == m_missions.end() ? nullptr : *found;
}

std::vector<std::string> MissionGroup::GetGroupIDs() const
{
    std::vector<std::string> names;
    for (const MissionPtr& mission : m_missions)
        names.push_back(mission ? mission->m_Name : std::string());
    return names;
}

void MissionGroup::PushMission(const MissionPtr& mission)
{
    if (!mission)
        return;
    mission->ResetMission();
    m_missions.push_back(mission);
    m_missions.erase(m_missions.begin());
}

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
    builder.BeginObject();
    builder.AppendValue("kVersion", kVersion);
    builder.AppendValue("m_debugName", m_debugName);
    builder.BeginArray("m_missions");
    for (const MissionPtr& mission : m_missions) {
        if (!mission)
            continue;
        builder.BeginArrayElement();
        mission->ParametersToJSON(builder);
        builder.EndArrayElement();
    }
    builder.EndArray();
    builder.EndObject();
}

bool MissionGroup::FromJSON(std::string_view text, MissionManager& manager)
{
    const Json saved = Json::Parse(text).value_or(Json());
    const Json& slots = saved["m_missions"];
    if (!slots.IsArray() || slots.Size() == 0)
        return false;

    // The builder escapes nothing, so a name that needs it would spoil the next save.
    m_debugName = TextAt(saved, "m_debugName");
    std::erase_if(m_debugName, [](unsigned char c) { return c == '"' || c == '\\' || c < ' '; });
    m_missions.clear();
    for (const Json& slot : slots.AsArray()) {
        if (const MissionPtr& mission = m_missions.emplace_back(manager.GetMissionFromPool(TextAt(slot, "m_Name"))))
            mission->RestoreFromJSON(slot);
    }
    return true;
}

}  // namespace grumm
