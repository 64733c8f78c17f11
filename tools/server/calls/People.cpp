#include "server/calls/People.h"

namespace grumm::server {

SocialUser DescribePlayer(int64_t player)
{
    const auto user = std::make_shared<SocialUser::element_type>();
    user->Identifier = fmt::format("player-{}", player);
    user->DisplayName = fmt::format("Miner {}", player);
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
        friends.push_back({std::make_shared<SocialUser::element_type>(), listed[i]});
        friends.back().user->Deserialise(listed[i]);
    }
    return friends;
}

}  // namespace grumm::server
