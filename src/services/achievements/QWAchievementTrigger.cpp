/*
 * Turns an entry into the trigger volume into a report to the achievement manager, either
 * completing one achievement outright or counting the entry towards three ranks.
 */
#include "services/achievements/QWAchievementTrigger.h"

#include "engine/physics/Collider.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/QWAchievementManager.h"

namespace grumm {

DESCRIBE(QWAchievementTrigger)
{
    FIELD(m_ChallengeString);
    FIELD(m_Setting);
    METHOD(OnTriggerEnter);
}

void QWAchievementTrigger::OnTriggerEnter(const Ref<Collider>&)
{
    // Without a counter there is no progress to measure, so a single entry reports 100 percent.
    if (m_Setting.empty())
        QWAchievementManager::Instance()->CompleteChallenge(m_ChallengeString);
    else
        QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kAchievementProgress.ByKey(m_Setting),
                                                                  m_ChallengeString);
}

}  // namespace grumm
