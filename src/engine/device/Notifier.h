#pragma once

#include "engine/core/DateTime.h"

#include <optional>
#include <string>

namespace engine {

// Shows reminders while the game is not running. Only some hosts have one: ask Host::Find.
class Notifier {
public:
    enum class Status { Unknown, Scheduled, Delivered };

    // A group of notifications that the player can silence together.
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
    };

    struct Notification {
        std::optional<int> id;  // without one, the notifier picks it
        std::string channel;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        DateTime showTime;  // local
    };

    virtual ~Notifier() = default;

    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Send(const Notification& notification) = 0;
    virtual Status StatusOf(int id) const = 0;
    // One that is scheduled will not show, and one that shows is taken away.
    virtual void Cancel(int id) = 0;
};

}  // namespace engine
