#pragma once

#include <cstdint>
#include <string>

namespace httplib {
struct Response;
}

namespace grumm::server {

// How a hostile back end treats every reply, so that tests can see that the game loses nothing to one.
enum class Hostility {
    None,
    Drip,   // each reply trickles, a byte every 0.8 s
    Large,  // each reply is as long as the game takes for its kind, padded with values that cost its parser the most
    Bomb,   // a theme's bundle holds a file that unpacks far past what the game takes for one
};

Hostility ParseHostility(const std::string& name);

// The kinds of reply, by what the game takes of each.
enum class ReplyKind { Envelope, Version, Manifest, Bundle, Other };

// Sends the response's content as the hostility has it.
void Afflict(Hostility hostility, ReplyKind kind, httplib::Response& response);

// The reply with each number in it, wherever it stands, replaced by `number`. A text that is no JSON stays as it is.
std::string WithEveryNumberAs(const std::string& reply, int64_t number);

// The bundle, with a file of many megabytes of zeroes in its theme index's place, which packs to little.
std::string BombOf(const std::string& bundle);

}  // namespace grumm::server
