#pragma once

#include "Prelude.h"

namespace engine {
class Texture;
}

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

    ENUM(UserScope, Global, FriendsOnly);

    struct Score {
        std::string userId;
        int64_t value = 0;
    };

    struct Profile {
        std::string id;
        std::string userName;
        Ref<Texture> image;  // may be empty
    };

    virtual ~IGameService() = default;

    virtual InstallState Availability() const = 0;
    virtual void Authenticate(Callback<bool> onResult) = 0;
    virtual void SignOut() = 0;
    virtual std::string UserName() const = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void LoadAchievements(Callback<std::span<const Achievement>> onLoaded) = 0;
    virtual void ReportProgress(std::string_view id, double percent, Callback<bool> onResult) = 0;
    virtual void ReportScore(std::string_view id, int64_t score, Callback<bool> onResult) = 0;
    // A leaderboard's scores, best first; false for a failed load.
    virtual void LoadScores(std::string_view id, UserScope scope, Callback<bool, std::span<const Score>> onLoaded) = 0;
    // The profiles that the service knows, of those asked for.
    virtual void LoadUsers(std::span<const std::string> ids, Callback<std::span<const Profile>> onLoaded) = 0;

    // The service's own views.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

}  // namespace grumm
