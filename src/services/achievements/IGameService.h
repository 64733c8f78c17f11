#pragma once

#include "Prelude.h"

namespace grumm {

// The platform's game service: a player's account, achievements and leaderboards. It answers on the main thread,
// inside the call or later.
class IGameService {
public:
    ENUM(InstallState, INVALID_PLATFORM = -1, SUCCESS, SERVICE_MISSING, SERVICE_UPDATE_REQUIRED, SERVICE_DISABLED,
         SERVICE_INVALID = 9, SERVICE_UPDATING = 18);

    struct Achievement {
        std::string id;
        double percentCompleted = 0;
    };

    struct Score {
        std::string userName;
        int64_t value = 0;
    };

    virtual ~IGameService() = default;

    virtual InstallState Availability() const = 0;
    virtual void Authenticate(Callback<bool> onResult) = 0;
    virtual void SignOut() = 0;
    virtual std::string UserName() const = 0;

    virtual void LoadAchievements(Callback<std::span<const Achievement>> onLoaded) = 0;
    virtual void ReportProgress(std::string_view id, double percent, Callback<bool> onResult) = 0;
    virtual void ReportScore(std::string_view id, int64_t score, Callback<bool> onResult) = 0;

    // The service's own views.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

}  // namespace grumm
