#include "sim/ErrorWatch.h"

#include "engine/core/Strings.h"
#include "engine/net/Network.h"
#include "services/adverts/GrummAdverts.h"
#include "ui/screens/themes/ThemeLoadingScreen.h"

#include <fmt/format.h>

namespace grumm::sim {
namespace {

constexpr std::string_view kOfflineErrors[] = {
    Transfer::kOffline,
    "[TessNet] Could not get required client version from tessnet!",
    "[DailyWord] Could not get daily challenge from server.",
};

// Those that a player's own way through the game is meant to bring, online or not.
constexpr std::string_view kPlayersErrors[] = {
    // the sign-in offer, opened from the menu again after signing out
    "[FacebookUpsell] Showing upsell popup but the player has already logged in before!",
    // a video asked for with none loaded, which is known only when it is to be shown
    GrummAdverts::kNoStoredVolume,
    // a world tapped without the coins for it
    ThemeLoadingScreen::kPurchaseFailed,
};

}  // namespace

ErrorWatch::ErrorWatch(const std::string& logPath, bool echoes)
    : m_Echoes(echoes), m_Allowed(std::begin(kPlayersErrors), std::end(kPlayersErrors))
{
    if (!logPath.empty())
        m_File.emplace(logPath);
}

void ErrorWatch::AllowOfflineErrors()
{
    m_Allowed.insert(m_Allowed.end(), std::begin(kOfflineErrors), std::end(kOfflineErrors));
}

void ErrorWatch::Write(const LogLine& line)
{
    if (m_File)
        m_File->Write(line);
    if (m_Echoes)
        TellPlayer(fmt::format("[{}] {}", Time::FrameCount(), DescribeLine(line)));
    if (line.type == LogType::Log || line.type == LogType::Warning)
        return;

    ++m_Count;
    m_Unjudged.push_back(DescribeLine(line));
}

std::optional<std::string> ErrorWatch::TakeFailure()
{
    for (const std::string& error : std::exchange(m_Unjudged, {}))
        if (std::ranges::none_of(m_Allowed, [&](const std::string& allowed) { return Contains(error, allowed); }))
            return error;
    return std::nullopt;
}

}  // namespace grumm::sim
