#pragma once

#include "base/SingletonComponent.h"
#include "services/messages/IMessage.h"
#include "services/messages/MessageRules.h"
#include "ui/framework/WidgetTypes.h"

namespace engine {
class Gui;
class GuiWindow;
}  // namespace engine

namespace grumm::MessageScreens {

// Decides which pop-up shows, where and when. Features queue a message of a named type; while the current screen is a
// message space, the first type by priority that is allowed there and ready is opened, so many in one visit. The
// server can override the rules. The queue is not saved.
class MessageManager : public SingletonComponent<MessageManager> {
    TYPE(MessageManager, SingletonComponent<MessageManager>);

public:
    MessageManager();
    ~MessageManager() override;

    // Sets the type's pop-ups up with it, and queues it unless one of its type is waiting.
    void CreateMessage(std::string_view typeName, std::any data = {});
    // Begins a new visit, with its own count of messages, and applies the server's overrides when they have changed.
    void MarkSpaceAsVisited(std::string_view spaceName);
    // Opens the next message of a space, now or after its delay; false when there is none.
    bool TryShowMessage(std::string_view spaceName);
    // Chooses the next message for a caller that stacks screens itself; empty when there is none.
    Ref<UIScreen> TryPrepareNextMessageScreen(std::string_view spaceName);

    // Counts the run, once the tutorial is over.
    void OnNewRunStarted();
    bool TutorialComplete() const { return m_TutorialComplete; }
    void SetTutorialComplete(bool complete) { m_TutorialComplete = complete; }

    // By exact name, or null.
    MessageSpaceModel* FindMsgSpace(std::string_view spaceName);
    const MessageSpaceData* FindMsgSpaceData(std::string_view spaceName) const;
    const MessageTypeData* LookupMessagePriority(std::string_view typeName) const;

    // Empty, after an error line, when the panel is missing or has none.
    static Ref<IMessage> GetMessageInterface(std::string_view panelName);
    // The screen at or above the panel's parent.
    static Ref<UIScreen> GetScreen(std::string_view panelName);

    // For developers: closes what shows, and queues a type that goes first and is spared the waiting times.
    void TestMessage(const std::string& typeName);
    bool IsDebugMessagePending() const { return debugPrioritisePanel.has_value(); }
    void LogTest() const;
    // A window with a button for each type.
    void ShowDebugWindow();

private:
    using MessagePtr = std::shared_ptr<MessageData>;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void CheckPanels() const;
    void OnPanelEnabled(const Ref<Panel>&) {}
    void OnPanelDisabled(const Ref<Panel>& panel);
    void TryUpdateServerOverrides();

    MessagePtr TryPrepareNextMessage(MessageSpaceModel& space);
    MessagePtr TryPrepareOfType(const MessageTypeData& type, MessageSpaceModel& space);
    bool ReadyToDisplayMessage(const MessageTypeData& type, const ScreenData& screen,
                               const MessageSpaceModel& space) const;
    void Choose(const MessagePtr& message, const MessageTypeData& type, MessageSpaceModel& space);
    void Dequeue(const MessagePtr& message);
    bool BelongsIn(const MessageData& message, std::string_view spaceName) const;
    Routine ShowAfter(MessagePtr message, float delay);
    void DelayedShowPanelCallback(const MessagePtr& message);

    void HideActiveMessages();
    std::any PrepareTest(const MessageTypeData& type);
    void UpdateDebugWindow();
    void DrawDebugWindow(Gui& gui);

    std::vector<MessageSpaceData> m_MsgSpaceData;
    std::vector<MessageTypeData> MessagePriorities;  // the highest first

    std::vector<MessageSpaceModel> m_MsgSpaces;
    std::vector<MessagePtr> _messageQueue;
    std::vector<MessagePtr> _activeMessages;  // chosen, and not yet closed
    bool m_CheckedServerOverrides = false;
    bool m_TutorialComplete = false;

    std::optional<std::string> debugPrioritisePanel;
    std::unique_ptr<GuiWindow> m_DebugWindow;
    Rect m_DebugWindowRect{20, 20, 300, 600};
    bool m_ShowsDebugWindow = false;
};

}  // namespace grumm::MessageScreens
