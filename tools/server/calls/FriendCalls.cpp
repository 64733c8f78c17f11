/*
 * Answers the calls about a player's friends: whom to chase during a run, how many races they have
 * to offer, and which challenges wait. The people come from People.h, a mixture of made-up ones
 * and other players. What the caller has taken from them is kept in two tables: deeds for things
 * that happen once, collected for a player friend's count of runs. The listing calls read these
 * tables and the collecting and completing calls write them, so a later listing leaves out what
 * was taken.
 */
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "TessNet/wire/GrummRumble2/FriendChase.h"
#include "server/calls/Calls.h"
#include "server/calls/People.h"

namespace grumm::server {

using namespace TessNetClient::GrummRumble2::FriendChallenge;
using namespace TessNetClient::GrummRumble2::FriendChase;
using namespace TessNetClient::GrummRumble2::LeaderboardOverride;
using TessNetClient::List;
using TessNetClient::VoidResponse;
using Call = Backend::Call;

namespace {

// What a friend offers can be taken once by each player, and is then among that player's deeds.
std::string RacesOf(const std::string& identifier)
{
    // The sentence is itself the key in the table of deeds, written by Note and looked up by
    // HasDone. A change of wording would make everything collected before count as new.
    return "collected the races of " + identifier;
}

std::string Completed(int64_t challengeId)
{
    return fmt::format("completed challenge {}", challengeId);
}

void Note(const std::string& deed, const Call& call)
{
    // OR IGNORE lets a client report the same deed again without an error.
    call.backend.database.Run("INSERT OR IGNORE INTO deeds VALUES (?, ?)", {call.player, deed});
}

bool HasDone(const std::string& deed, const Call& call)
{
    return !call.backend.database.Run("SELECT 1 FROM deeds WHERE player = ? AND deed = ?", {call.player, deed}).empty();
}

GetFriendChaseStreamResponse ListChase(const GetFriendChaseStream& request, const Call& call)
{
    std::vector<Shared<FriendChaseScore>> ahead;
    for (const Friend& person : FriendsOf(call)) {
        const auto score = std::make_shared<FriendChaseScore>();
        score->Score = person.Number("BestScore");
        score->DisplayName = person.user->DisplayName;
        score->ImageUrl = person.user->ImageUrl;
        // A friend with exactly the caller's score is not ahead and is left out.
        if (score->Score > request.Score)
            ahead.push_back(score);
    }
    // The nearest comes last, where the chase begins.
    std::ranges::stable_sort(ahead, std::greater(), &FriendChaseScore::Score);
    // A negative buffer gives nobody, and one that is too large gives everybody ahead. For a score
    // of 200, a buffer of 2 and friends at 900, 500 and 300, the reply holds 500 and then 300.
    const int64_t count = std::clamp<int64_t>(request.FriendBuffer, 0, std::ssize(ahead));
    GetFriendChaseStreamResponse reply;
    reply.FriendChaseScores = std::vector(ahead.end() - count, ahead.end());
    return reply;
}

// A player friend's races are the runs that they have finished since the caller last collected them.
int64_t CollectedFrom(int64_t player, const Call& call)
{
    const Json runs =
        call.backend.database.One("SELECT runs FROM collected WHERE player = ? AND friend = ?", {call.player, player});
    // No row means that the caller has never collected from this player, so all of their runs are
    // still on offer.
    return runs.IsNull() ? 0 : runs.AsInteger();
}

int RacesOf(const Friend& person, const Call& call)
{
    // With 12 runs sent and 9 at the last collection, 3 races are on offer.
    if (person.player)
        return static_cast<int>(RunsOf(call.backend.database, person.player) - CollectedFrom(person.player, call));
    // A made-up friend has a fixed number of races, which falls to 0 for good once the deed is
    // noted.
    return HasDone(RacesOf(person.user->Identifier), call) ? 0 : person.Number("Races");
}

GetFriendRaceCountsResponse ListRaces(const GetFriendRaceCounts&, const Call& call)
{
    GetFriendRaceCountsResponse reply;
    reply.FriendCounters = List<Shared<FriendRunCounter>>::Empty();
    for (const Friend& person : FriendsOf(call)) {
        const auto counter = std::make_shared<FriendRunCounter>();
        counter->User = person.user;
        counter->Count = RacesOf(person, call);
        reply.FriendCounters.push_back(counter);
    }
    return reply;
}

VoidResponse CollectRaces(const CollectFriendRaceCount& request, const Call& call)
{
    const std::vector<Friend> friends = FriendsOf(call);
    for (const std::string& identifier : request.Identifiers) {
        const auto person = std::ranges::find(friends, identifier, [](const Friend& f) { return f.user->Identifier; });
        // An identifier that matches no friend is noted as a deed, like a made-up friend's, and
        // causes no error. For a player friend the present number of runs is stored instead, so
        // RacesOf starts again from 0 and grows with their next run.
        if (person == friends.end() || !person->player)
            Note(RacesOf(identifier), call);
        else
            call.backend.database.Run("INSERT OR REPLACE INTO collected VALUES (?, ?, ?)",
                                      {call.player, person->player, RunsOf(call.backend.database, person->player)});
    }
    return {};
}

GetFriendChallengesResponse ListChallenges(const GetFriendChallenges&, const Call& call)
{
    GetFriendChallengesResponse reply;
    reply.FriendChallenges = List<Shared<FriendChallenge>>::Empty();
    // The made-up friends alone are asked, since a player friend's entry holds nothing but scores
    // by board.
    for (const Friend& person : ReadFriends(call.backend.shelf)) {
        const Json* offer = person.entry.Find("Challenge");
        if (!offer)
            continue;
        const auto challenge = std::make_shared<FriendChallenge>();
        // The offer is read first, because the fields set below must replace whatever it says
        // about the people and the state.
        challenge->Deserialise(*offer);
        challenge->Challenger = person.user;
        challenge->Challengee = DescribePlayer(call.backend.database, call.player);
        challenge->State = engine::EnumName(ChallengeState::Waiting);
        // The deed holds the challenge's number and not the challenger, so two friends who offer
        // the same number lose it together once it is completed.
        if (!HasDone(Completed(challenge->ChallengeId), call))
            reply.FriendChallenges.push_back(challenge);
    }
    return reply;
}

VoidResponse CompleteChallenge(const CompleteFriendChallenge& request, const Call& call)
{
    Note(Completed(request.ChallengeId), call);
    return {};
}

}  // namespace

void AddFriendCalls(Backend& backend)
{
    using enum Backend::Access;
    backend.On<GetFriendChaseStream>(SignedIn, ListChase);
    backend.On<GetFriendRaceCounts>(SignedIn, ListRaces);
    backend.On<CollectFriendRaceCount>(SignedIn, CollectRaces);
    backend.On<GetFriendChallenges>(SignedIn, ListChallenges);
    backend.On<CompleteFriendChallenge>(SignedIn, CompleteChallenge);
}

}  // namespace grumm::server
