#pragma once

#include "services/config/RewardTables.h"
#include "services/config/TessNetStaticData.h"

namespace grumm {

// The tuning values that the server can change; content/PreCache/Default/GenericConfiguration.yaml ships with the game.
// Each getter reads the present values, gives its default for a missing key, and throws for a value of the wrong kind.
class GRR2GlobalConfig : public TessNetStaticData<GRR2GlobalConfig> {
    TYPE(GRR2GlobalConfig, TessNetStaticData<GRR2GlobalConfig>);

public:
    // The daily word takes these in turn when the server names none.
    static constexpr std::array<std::string_view, 39> DailyWordFallbacks{
        "Grumm", "Vadud",  "Star",  "Witch", "Race",  "Lava",   "Rock",   "Kart",   "Kart",  "Kart",
        "Gator", "Chest",  "Coin",  "Gems",  "Boost", "Spring", "Wings",  "Secret", "Crash", "Train",
        "Speed", "Maze",   "Mile",  "Stone", "Game",  "Happy",  "Monkey", "Safari", "Acorn", "Mirror",
        "Crush", "Flower", "Flush", "Pip",   "Pop",   "Pup",    "Toucan", "Music",  "Candy"};

    std::optional<std::vector<ScoreProgressLevel>> GetScoreProgressLevels() const;
    // One for each tier that has a table, with its weights normalised.
    std::vector<BoxData> GetMysteryBoxRewards() const;
    std::vector<FacebookSigninRewards> FacebookRewards() const;
    // Names of store items.
    std::vector<std::string> DailyRewardList() const;
    // Ids of store items.
    std::optional<std::vector<int>> ItempPromoList() const;
    // Null unless it is an object.
    const Json* MessageManagementData() const;

    int MaxFreeVideos() const { return Integer("MaxFreeVideos", 0); }
    int FreeVideosMinutes() const { return Integer("FreeVideosMinutes", 1440); }
    int DoubleVideosMinutes() const { return Integer("DoubleVideosMinutes", 0); }
    int MaxSaveMeVideos() const { return Integer("MaxSaveMeVideos", 1); }
    bool InterstitialsEnabled() const { return Flag("InterstitialsEnabled", true); }
    // In seconds.
    int InterstitialCooldown() const { return Integer("InterstitialCooldown", 300); }
    bool DoubleRewardEnabled() const { return Flag("DoubleRewardEnabled", true); }
    int NewContentVersion() const { return Integer("NewContentVersion", 0); }
    int GoldOnCraftingFail() const { return Integer("GoldOnCraftingFail", -1); }
    // Epoch milliseconds, or -1.
    int64_t SeasonalPromoStartTime() const { return Epoch("SeasonalPromoStartTime"); }
    int64_t SeasonalPromoEndTime() const { return Epoch("SeasonalPromoEndTime"); }

    // The getters keep nothing, so there is nothing to clear.
    void ClearCache() {}

protected:
    // A number that lies outside the range of its key (services/config/GenericConfiguration.h) is left out, with an
    // error line that names it, so that its getter gives its default.
    void OnConfigKeyValuesUpdated() override;

private:
    int Integer(std::string_view key, int fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    int64_t Epoch(std::string_view key) const;
};

}  // namespace grumm
