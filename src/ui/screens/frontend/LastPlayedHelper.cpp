/*
 * Measures the time since the last counted session against a stamp in the user's settings, and
 * logs it as a bucket. A check starts on the first frame and on each resume, and waits until both
 * the user and the metrics exist.
 */
#include "ui/screens/frontend/LastPlayedHelper.h"

#include "engine/core/DateTime.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"

namespace grumm {
namespace {

constexpr int kDaysInBuckets = 7;

}  // namespace

DESCRIBE(LastPlayedHelper)
{
    FIELD(m_MinimumIntervalMinutes);
}

std::string LastPlayedHelper::Bucket(int minutes)
{
    const double hours = minutes / 60.0;
    if (hours <= 12)
        return "Within 12 Hours";
    const double days = hours / 24;
    for (int day = 1; day <= kDaysInBuckets; ++day) {
        // The bound is strict: 720 minutes are still "Within 12 Hours", 1440 make exactly 1 day
        // and so "Within 2 Days", and 10080 fall through to the last bucket.
        if (days < day)
            return Format("Within {0} Days", day);
    }
    return "Greater than 1 Week";
}

void LastPlayedHelper::OnPause(bool paused)
{
    if (!paused && User::Instance())
        StartCheck();
}

void LastPlayedHelper::StartCheck()
{
    // A check may still be waiting when the game resumes; a second would report the same absence
    // twice.
    if (!m_LogActive)
        StartRoutine(Check(), "Check");
}

Routine LastPlayedHelper::Check()
{
    m_LogActive = true;
    while (!User::Instance() || !MetricsManager::Instance())
        co_yield Wait::Frame();
    User& user = *User::Instance();
    const int64_t now = DateTime::Now().Ticks();
    if (user.Has(keys::kLastPlayed)) {
        const int64_t elapsed = now - user.Get(keys::kLastPlayed);
        if (elapsed > m_MinimumIntervalMinutes * TimeSpan::kTicksPerMinute) {
            const int minutes = int(elapsed / TimeSpan::kTicksPerMinute);
            MetricsManager::LogEventWithParameters("TimeBetweenSessions", {{"Time", Bucket(minutes)}});
            user.Set(keys::kLastPlayed, now);
        }
    } else {
        // With no earlier stamp there is nothing to measure, so only the start is noted.
        user.Set(keys::kLastPlayed, now);
    }
    m_LogActive = false;
}

}  // namespace grumm
