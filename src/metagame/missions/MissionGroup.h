#pragma once

#include "metagame/missions/Mission.h"

namespace grumm {

class MissionManager;

// A queue of active missions, of which only the first counts. A slot is empty only when the pool had nothing for it.
class MissionGroup {
public:
    static constexpr int MISSIONS_PER_GROUP = 1;
    static constexpr int kVersion = 1;

    const MissionPtr& TopMission() const { return m_missions.front(); }
    const std::vector<MissionPtr>& Missions() const { return m_missions; }
    MissionPtr GetMission(std::string_view name) const;
    std::vector<std::string> GetGroupIDs() const;

    // The top mission drops out, and this one joins at the back, without progress.
    void PushMission(const MissionPtr& mission);
    void PopulateNulls(MissionManager& manager);
    void ResetSessionProgress();

    void ToJSON(JSONBuilder& builder) const;
    // Takes the saved missions out of the manager's pool. False, with nothing changed, when the text is no saved group.
    bool FromJSON(std::string_view text, MissionManager& manager);
    // What a saved group keeps of each of its missions; nothing when the text is no saved group.
    static std::optional<std::vector<Json>> SavedMissions(std::string_view text);

private:
    std::string m_debugName;
    std::vector<MissionPtr> m_missions{MISSIONS_PER_GROUP};
};

}  // namespace grumm
