/*
 * Keeps the best score of each player on each board, and builds the leaderboards that the game
 * shows. A submitted score goes to the lasting board and to one named after the current week,
 * while a challenge has a board of its own. For a listing, ReadTable merges the stored scores with
 * those of the friends into one sorted table. FillAroundPlayer then cuts out the part near the
 * caller, or ListWeek deals the rows out to ranks.
 */
#include "TessNet/wire/GrummRumble2/EventChallengeLeaderboards.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "server/calls/Calls.h"
#include "server/calls/People.h"

namespace grumm::server {

using namespace TessNetClient::GrummRumble2::EventChallengeLeaderboards;
namespace Game = TessNetClient::GrummRumble2::LeaderboardOverride;
namespace Ranked = TessNetClient::Leaderboards::Ranked;
namespace Standard = TessNetClient::Leaderboards::Standard;
using Call = Backend::Call;

namespace {

using Table = std::vector<Shared<Standard::LeaderboardEntry>>;

// The least score of each rank. ListWeek counts how many of these a score has reached, so they
// must begin with 0 and rise.
constexpr int kRankBoundaries[] = {0, 10'000, 50'000, 250'000};
constexpr int64_t kDay = 86'400'000;
constexpr int64_t kWeek = 7 * kDay;
// Time counts in milliseconds from 1 January 1970, a Thursday, so the first Monday began four days
// later.
constexpr int64_t kFirstMonday = 4 * kDay;

enum class Circle { Everybody, Friends };

int WeekOf(int64_t time)
{
    // Weeks turn over as Monday begins in UTC: day 10 gives (10 - 4) / 7 = 0, and day 11 gives 1.
    return static_cast<int>((time - kFirstMonday) / kWeek);
}

std::string WeeklyBoard(const std::string& key, int64_t time)
{
    // A new week has a new name and so an empty board, with no need to clear the old one.
    return fmt::format("{}/week/{}", key, WeekOf(time));
}

std::string ChallengeBoard(int challengeId)
{
    return fmt::format("Challenge{}", challengeId);
}

void KeepBest(const std::string& board, const Standard::SubmitScore& request, const Call& call)
{
    // The first score is inserted as it is, and later ones replace it only when better. With 500
    // stored, a score of 300 is kept on an ascending board, where less is better, and dropped on
    // any other.
    call.backend.database.Run("INSERT INTO scores VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE "
                              "SET score = IIF(?4, MIN(score, ?3), MAX(score, ?3))",
                              {call.player, board, request.Score, int{request.Ascending}});
}

Shared<Standard::LeaderboardEntry> MakeRow(SocialUser user, int score, bool isMe)
{
    const auto row = std::make_shared<Standard::LeaderboardEntry>();
    row->User = std::move(user);
    row->Score = score;
    row->IsMe = isMe;
    return row;
}

// The players' scores on `board` and the friends' under `key`, the best first.
Table ReadTable(const std::string& board, const std::string& key, Circle circle, bool ascending, const Call& call)
{
    Table table;
    // The order by player matters for equal scores, as the stable sort below leaves them in it.
    for (const auto& row :
         call.backend.database.Run("SELECT player, score FROM scores WHERE board = ? ORDER BY player", {board})) {
        const int64_t player = row[0].AsInteger();
        // For the friends' circle this loop adds the caller alone. The other players come from
        // FriendsOf, with their scores in their entries.
        if (circle == Circle::Everybody || player == call.player)
            table.push_back(MakeRow(DescribePlayer(call.backend.database, player), static_cast<int>(row[1].AsInteger()),
                                    player == call.player));
    }
    // Players who are friends are in the first list already, for everybody.
    for (const Friend& person : circle == Circle::Friends ? FriendsOf(call) : ReadFriends(call.backend.shelf)) {
        // Players are looked up under the board and made-up people under the key. The two differ
        // for a weekly board, so a made-up friend shows the same score every week. Among friends a
        // made-up one is listed even without a score, as 0, but for everybody they need a number
        // under the key.
        if (person.player ? person.entry.Contains(board) : circle == Circle::Friends || person.entry.Contains(key))
            table.push_back(MakeRow(person.user, person.player ? person.Number(board) : person.Number(key), false));
    }
    std::ranges::stable_sort(table, [ascending](const auto& a, const auto& b) {
        return ascending ? a->Score < b->Score : a->Score > b->Score;
    });
    return table;
}

// Gives the reply the rows around the player's own, or the top ones. Returns the first row's position, from 1.
int FillAroundPlayer(Standard::GetLeaderboardResponse& reply, const Table& table, int buffer)
{
    const auto own = std::ranges::find_if(table, &Standard::LeaderboardEntry::IsMe);
    // A caller with no score has no row, so the cut starts from the top.
    const int64_t centre = own == table.end() ? 0 : own - table.begin();
    const int64_t reach = std::max(buffer, 0);
    const int64_t first = std::max<int64_t>(centre - reach, 0);
    // Both ends are held within the table. With 10 rows, the caller at index 6 and a buffer of 2,
    // this copies indices 4 to 8, the personal position is 7 and the result is 5. An empty table
    // gives no entries.
    reply.Entries =
        Table(table.begin() + first, table.begin() + std::min<int64_t>(centre + reach + 1, std::ssize(table)));
    // Positions count from 1, which leaves 0 to say that the caller is not on the board.
    reply.PersonalPositionEstimate = own == table.end() ? 0 : static_cast<int>(centre) + 1;
    return static_cast<int>(first) + 1;
}

auto ListAmong(Circle circle)
{
    // The circle is captured by value, as the handler outlives this call.
    return [circle](const Standard::GetLeaderboard& request, const Call& call) {
        const std::string& key = request.LeaderboardKey;
        Standard::GetLeaderboardResponse reply;
        // The first row's position is dropped here. It is the challenge reply that has a field for
        // it.
        FillAroundPlayer(reply, ReadTable(key, key, circle, request.Ascending, call), request.UserBuffer);
        return reply;
    };
}

GetChallengeLeaderboardResponse ListChallenge(const GetChallengeLeaderboard& request, const Call& call)
{
    const std::string board = ChallengeBoard(request.ChallengeId);
    GetChallengeLeaderboardResponse reply;
    reply.FirstEntryPosition = FillAroundPlayer(
        reply, ReadTable(board, board, Circle::Everybody, request.Ascending, call), request.UserBuffer);
    return reply;
}

Game::WeeklyRankedLeaderboardResponse ListWeek(const Game::GetRankedLeaderboard& request, const Call& call)
{
    Game::WeeklyRankedLeaderboardResponse reply;
    reply.WeekNumber = WeekOf(call.now);
    // The end of this week is the start of the next: week 0 ends as day 11 begins.
    reply.CurrentWeekEndTime = kFirstMonday + (reply.WeekNumber + 1) * kWeek;
    // The ranks are all made before any row is dealt out, so the index below exists and a rank
    // that nobody has reached is still sent, empty.
    for (const int boundary : kRankBoundaries) {
        const auto rank = std::make_shared<Ranked::LeaderboardRank>();
        rank->Entries = Table();
        rank->RankIndex = static_cast<int>(reply.Ranks.size());
        rank->RankBoundary = boundary;
        reply.Ranks.push_back(rank);
    }
    const std::string& key = request.LeaderboardKey;
    for (const auto& row : ReadTable(WeeklyBoard(key, call.now), key, Circle::Everybody, false, call)) {
        // A score of 60,000 has reached 0, 10,000 and 50,000, so the count is 3 and the rank's
        // index 2. A negative score reaches none and is put in the lowest rank. Rows arrive best
        // first and keep that order within their rank.
        const auto reached =
            std::ranges::count_if(kRankBoundaries, [&](int boundary) { return boundary <= row->Score; });
        reply.Ranks[std::max<int64_t>(reached - 1, 0)]->Entries.push_back(row);
    }
    return reply;
}

TessNetClient::VoidResponse Submit(const Standard::SubmitScore& request, const Call& call)
{
    // Each run sends its score here once, and so counts as a race for the player's friends. A first login sends the
    // best again, which for a new player is no run.
    if (request.LeaderboardKey == "BestScore" && request.Score > 0)
        call.backend.database.Run("INSERT INTO runs VALUES (?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                                  {call.player});
    KeepBest(request.LeaderboardKey, request, call);
    // The same request serves both boards, so the week's best follows the same direction as the
    // lasting one.
    KeepBest(WeeklyBoard(request.LeaderboardKey, call.now), request, call);
    return {};
}

TessNetClient::VoidResponse SubmitToChallenge(const SubmitChallengeLeaderboardEntry& request, const Call& call)
{
    KeepBest(ChallengeBoard(request.ChallengeId), request, call);
    return {};
}

}  // namespace

void AddLeaderboardCalls(Backend& backend)
{
    using enum Backend::Access;
    // The two kinds of SubmitScore share one handler, so a score has the same effect whichever of
    // them brings it.
    backend.On<Standard::SubmitScore>(SignedIn, Submit);
    backend.On<Game::SubmitScore>(SignedIn, Submit);
    backend.On<SubmitChallengeLeaderboardEntry>(SignedIn, SubmitToChallenge);
    backend.On<Standard::GetLeaderboard>(SignedIn, ListAmong(Circle::Everybody));
    backend.On<Game::GetFriendLeaderboard>(SignedIn, ListAmong(Circle::Friends));
    backend.On<Game::GetRankedLeaderboard>(SignedIn, ListWeek);
    backend.On<GetChallengeLeaderboard>(SignedIn, ListChallenge);
}

}  // namespace grumm::server
