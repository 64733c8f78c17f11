/*
 * Gathers the people whom the social calls show, from two sources that come out as one kind of
 * Friend. Made-up people are read from the shelf, and real players are built from the tables of
 * links and scores. FriendsOf joins the two, made-up people first. Callers tell them apart by the
 * player number, which is 0 for a made-up one.
 */
#include "server/calls/People.h"

namespace grumm::server {

SocialUser DescribePlayer(Database& database, int64_t player)
{
    const auto user = std::make_shared<SocialUser::element_type>();
    user->Identifier = fmt::format("player-{}", player);
    // MIN yields a row even when nothing is linked, with null in it. Of several linked accounts it
    // picks the same one each time, so the name stays steady.
    const Json account = database.One("SELECT MIN(account) FROM links WHERE player = ?", {player});
    user->DisplayName = account.IsString() ? account.AsString() : fmt::format("Miner {}", player);
    user->NetworkUserId = account.IsString() ? account.AsString() : std::string();
    return user;
}

int Friend::Number(std::string_view key) const
{
    return TessNetClient::SafeDeserialisation::GetValueOrDefault<int>(entry, key);
}

std::vector<Friend> ReadFriends(const Shelf& shelf)
{
    const Json listed = shelf.Read("friends");
    std::vector<Friend> friends;
    for (size_t i = 0; i < listed.Size(); ++i) {
        // The player number is left at its default of 0, which marks the person as made up.
        friends.push_back({std::make_shared<SocialUser::element_type>(), listed[i]});
        friends.back().user->Deserialise(listed[i]);
    }
    return friends;
}

namespace {

std::vector<Friend> LinkedFriends(const Backend::Call& call)
{
    Database& database = call.backend.database;
    // Friendship goes both ways: a caller without a link sees no players, just as the query below
    // never finds an unlinked one.
    if (database.One("SELECT 1 FROM links WHERE player = ?", {call.player}).IsNull())
        return {};
    std::vector<Friend> friends;
    // DISTINCT keeps a player with several linked accounts from being listed more than once.
    for (const auto& link :
         database.Run("SELECT DISTINCT player FROM links WHERE player != ? ORDER BY player", {call.player})) {
        const int64_t player = link[0].AsInteger();
        Friend person{DescribePlayer(database, player), Json::Object(), player};
        // Scores are entered under the names of their boards, weekly and challenge ones included,
        // so Number can read them like the fields of a made-up friend.
        for (const auto& score : database.Run("SELECT board, score FROM scores WHERE player = ?", {player}))
            person.entry.Set(score[0].AsString(), score[1]);
        friends.push_back(std::move(person));
    }
    return friends;
}

}  // namespace

std::vector<Friend> FriendsOf(const Backend::Call& call)
{
    std::vector<Friend> friends = ReadFriends(call.backend.shelf);
    std::ranges::move(LinkedFriends(call), std::back_inserter(friends));
    return friends;
}

int64_t RunsOf(Database& database, int64_t player)
{
    const Json runs = database.One("SELECT count FROM runs WHERE player = ?", {player});
    // A player who has no counted run yet has no row.
    return runs.IsNull() ? 0 : runs.AsInteger();
}

}  // namespace grumm::server
