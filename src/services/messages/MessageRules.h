#pragma once

#include "Prelude.h"

namespace grumm::MessageScreens {

// How a type of message shows in one space.
struct ScreenData {
    RECORD(ScreenData);

    bool enabled = true;
    std::string presentationSpaceName;
    std::string messagePanelName;
    float showDelay = 0;           // game seconds between choosing and opening
    bool showOnFirstVisit = true;  // since the program started
};

// When and where a type of message may show.
struct MessageTypeData {
    RECORD(MessageTypeData);

    // Its enabled entry for that space, or null.
    const ScreenData* ScreenFor(std::string_view spaceName) const;
    std::string ToString() const { return "{MessageTypeData:" + typeName + "}"; }

    std::string typeName;
    std::vector<ScreenData> screenData;
    float displayBlackout = 0;  // hours between two showings
    bool removeIfNotReady = false;
    bool allowBeforeTutorial = false;
    float firstShownHours = 0;  // after the first play
    float firstShownRuns = 0;
    bool disabled = false;
    bool ignoreMessageLimit = false;  // neither counts towards the limit of a visit nor waits for it
};

// A place where messages show.
struct MessageSpaceData {
    RECORD(MessageSpaceData);

    std::string m_SpaceName;
    int m_MaxMessagesPerSpace = 0;  // in one visit
};

// A space's counts since the program started. Its data has to outlive it.
class MessageSpaceModel {
public:
    explicit MessageSpaceModel(const MessageSpaceData& data) : m_Data(&data) {}

    const std::string& SpaceName() const { return m_Data->m_SpaceName; }
    int VisitCount() const { return m_VisitCount; }
    bool MaxMessageCountReached() const { return m_MessageCount >= m_Data->m_MaxMessagesPerSpace; }

    void OnMessageShown() { ++m_MessageCount; }
    void ResetMessageCount() { m_MessageCount = 0; }
    void OnSpaceVisited()
    {
        ResetMessageCount();
        ++m_VisitCount;
    }

private:
    const MessageSpaceData* m_Data;
    int m_MessageCount = 0;
    int m_VisitCount = 0;
};

// Lays the server's "MessageManagement" object over the rules. Its "MessageData" gives the new order of priority, and
// disables the types that it leaves out. A value of the wrong kind is logged and counts as missing.
void ApplyServerOverrides(const Json& overrides, std::span<MessageSpaceData> spaces,
                          std::vector<MessageTypeData>& priorities);

}  // namespace grumm::MessageScreens
