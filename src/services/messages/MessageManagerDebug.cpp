/*
 * Lets a tester pick a message type and see it at once. The debug window gives each type in
 * MessagePriorities a button, and a press leads to TestMessage, which hides what is showing, looks
 * the type up, has its panel prepare test data and creates the message. ShowDebugWindow has to
 * come before UpdateDebugWindow, which draws the window made there.
 */
#include "services/messages/MessageManager.h"

#include "engine/core/Strings.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiWindow.h"
#include "ui/framework/UIScreen.h"

#include <ranges>

namespace grumm::MessageScreens {
namespace {

std::string TypeNames(const std::vector<std::shared_ptr<MessageData>>& messages)
{
    return Join(messages | std::views::transform(&MessageData::messageTypeName), ", ");
}

}  // namespace

void MessageManager::TestMessage(const std::string& typeName)
{
    if (debugPrioritisePanel)
        Log::Warning(Format("[MessageManager] Overriding debug prioritisePanel from:{0} to {1}", *debugPrioritisePanel,
                            typeName));
    debugPrioritisePanel = typeName;
    HideActiveMessages();
    const MessageTypeData* type = LookupMessagePriority(typeName);
    // An unknown type still goes to CreateMessage by name, with empty data.
    CreateMessage(typeName, type ? PrepareTest(*type) : std::any());
}

void MessageManager::LogTest() const
{
    Log::Info(Format("[MessageMgr] Active:{0} \t Queue: {1}", TypeNames(_activeMessages), TypeNames(_messageQueue)));
}

void MessageManager::ShowDebugWindow()
{
    if (!m_DebugWindow)
        m_DebugWindow = std::make_unique<GuiWindow>();
    m_ShowsDebugWindow = true;
}

void MessageManager::HideActiveMessages()
{
    // The loop runs over a copy, so it stays valid even if hiding a screen changes
    // _activeMessages.
    const std::vector<MessagePtr> active = _activeMessages;
    for (const MessagePtr& message : active | std::views::reverse) {
        if (const Ref<UIScreen> screen = message->GetUIScreen())
            screen->HideMenu();
    }
    _activeMessages.clear();
}

// The first screen whose panel implements IMessage supplies the data, and later ones are not
// asked. The enabled flag plays no part here.
std::any MessageManager::PrepareTest(const MessageTypeData& type)
{
    for (const ScreenData& screen : type.screenData) {
        if (const Ref<IMessage> popUp = GetMessageInterface(screen.messagePanelName)) {
            // With a limit of 1 and one message shown, the space counts as full (1 >= 1). After
            // the reset it has room again (0 >= 1 is false).
            if (MessageSpaceModel* space = FindMsgSpace(screen.presentationSpaceName))
                space->ResetMessageCount();
            return popUp->OnTestMessage();
        }
        Log::Error(
            Format("[MessageManager] Expected Message Panel:{0} to implement IMessage interface for message type:{1}",
                   screen.messagePanelName, type.typeName));
    }
    return {};
}

void MessageManager::UpdateDebugWindow()
{
    m_DebugWindow->Draw(m_DebugWindowRect, {}, [this](Gui& gui) { DrawDebugWindow(gui); });
}

// The test comes last, since it may reorder the types.
void MessageManager::DrawDebugWindow(Gui& gui)
{
    // A copy of the name, not a reference into MessagePriorities, so it outlasts any reordering.
    std::optional<std::string> pressed;
    gui.Boxed([&] {
        gui.Label("- Test Message Types -");
        for (const MessageTypeData& type : MessagePriorities) {
            if (gui.Button(type.typeName))
                pressed = type.typeName;
        }
    });
    gui.Boxed([&] {
        gui.Label(Format("- Queue: {0}-", _messageQueue.size()));
        gui.Label(_messageQueue.empty() ? "" : TypeNames(_messageQueue) + ", ");
    });
    m_ShowsDebugWindow = !gui.Button("Close");
    if (pressed)
        TestMessage(*pressed);
}

}  // namespace grumm::MessageScreens
