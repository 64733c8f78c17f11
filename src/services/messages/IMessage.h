#pragma once

#include "Prelude.h"

#include <any>

namespace grumm {

class UIScreen;

// A request to show a pop-up.
struct MessageData {
    // The nearest screen at or above its panel.
    Ref<UIScreen> GetUIScreen() const;
    std::string ToString() const { return "{MessageData:" + messageTypeName + "}"; }

    std::string messageTypeName;
    std::string messagePanelName;  // known once it has been chosen for a space
    std::any messageData;          // whatever the feature that queued it gave
};

// A pop-up that the scheduler shows: the screen on its panel's parent, or else a component of the panel's object.
class IMessage {
public:
    // Each time a message of its type is created, even one that is not queued because another is waiting.
    virtual void MessageSetup(const MessageData& /*message*/) {}
    virtual bool ReadyToDisplayMessage() = 0;
    // It has been chosen, and its screen is about to open.
    virtual void OnMessageManagerWillShow() {}
    // Gives the data of a developer's test message.
    virtual std::any OnTestMessage() { return {}; }

protected:
    ~IMessage() = default;
};

// A screen over which queued pop-ups may open.
class IMessageManagerSpace {
public:
    virtual std::string_view MessageManagerSpaceName() const = 0;
    virtual bool AllowMessageManagerMessages() const = 0;

protected:
    ~IMessageManagerSpace() = default;
};

}  // namespace grumm
