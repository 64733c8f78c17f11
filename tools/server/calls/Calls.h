#pragma once

#include "server/Backend.h"

// The calls that the stand-in answers, by topic.
namespace grumm::server {

// The heartbeat, signing in, and linking a social account.
void AddAccountCalls(Backend& backend);
// Cloud documents.
void AddDocumentCalls(Backend& backend);
// What is the same for every player: configuration, the catalogue, bulletins, challenges, the daily word.
void AddContentCalls(Backend& backend);
void AddLeaderboardCalls(Backend& backend);
// The chase, race counts and friend challenges.
void AddFriendCalls(Backend& backend);
// The advert priority list.
void AddAdvertCalls(Backend& backend);

}  // namespace grumm::server
