/*
 * Moves messages from a queue to a list of active ones and opens their screens. CreateMessage
 * fills the queue; on each frame, if no active message belongs in the current space, the types are
 * tried by priority until one has a message that is ready. Choose then makes that message active,
 * and it stays so until its panel is disabled, which also stamps the time that the blackout is
 * measured from. MarkSpaceAsVisited has to report visits, since the first-visit rule and the
 * message limit depend on them.
 */
#include "services/messages/MessageManager.h"

#include "TessNet/config/TessNetTime.h"
#include "engine/core/Find.h"
#include "engine/core/Scratch.h"
#include "engine/gui/GuiWindow.h"
#include "kits/widgets/core/Panel.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIScreen.h"

namespace grumm::MessageScreens {
namespace {

// The blackout is in hours and the times are in milliseconds: 24 hours make 86,400,000. The
// comparison is strict, so a message closed exactly 24 hours ago still waits.
bool IsPastBlackout(const MessageTypeData& type)
{
    const auto lastClosed = static_cast<double>(User::Instance()->Get(keys::kMessageLastClosed(type.typeName)));
    const auto now = static_cast<double>(DateTime::UtcNow().ToEpochMilliseconds());
    return now - lastClosed > static_cast<double>(type.displayBlackout) * 3'600'000;
}

// Both the hours since the first play and the number of runs must be reached: 1.5 hours add
// 5,400,000 ms to the first date, and 3 runs pass at the third. OnNewRunStarted counts no run
// before the tutorial is over, so earlier ones do not help.
bool HasPlayedEnough(const MessageTypeData& type)
{
    const User& user = *User::Instance();
    const double firstChance =
        static_cast<double>(user.Get(keys::kFirstPlayedDate)) + std::trunc(type.firstShownHours * 1000 * 60 * 60);
    return static_cast<double>(TessNetTime::ConvertToEpoch(DateTime::Now(), true)) >= firstChance &&
           type.firstShownRuns <= static_cast<float>(user.Get(keys::kNumberOfRuns));
}

// The name of the current screen's space, while that allows messages.
std::optional<std::string_view> OpenSpace()
{
    const Ref<IMessageManagerSpace> space = UIScreen::TopScreen().As<IMessageManagerSpace>();
    if (space && space->AllowMessageManagerMessages())
        return space->MessageManagerSpaceName();
    return std::nullopt;
}

void Open(const MessageData& message)
{
    if (const Ref<UIScreen> screen = message.GetUIScreen())
        screen->ShowMenu();
}

// The space is not known yet, so the pop-up of every enabled screen is set up, and
// messagePanelName is still empty in the message they get. A panel listed for two spaces is set up
// twice.
void SetUpPopUps(const MessageTypeData& type, const MessageData& message)
{
    for (const ScreenData& screen : type.screenData) {
        if (!screen.enabled)
            continue;
        if (screen.messagePanelName.empty())
            Log::Error(Format("[MessageMgr] Expected non-empty messagepanel name in ScreenData for space: {0} for "
                              "messageType: {1}",
                              screen.presentationSpaceName, type.typeName));
        else if (const Ref<IMessage> popUp = MessageManager::GetMessageInterface(screen.messagePanelName))
            popUp->MessageSetup(message);
    }
}

}  // namespace

DESCRIBE(MessageManager)
{
    FIELD(m_MsgSpaceData);
    FIELD(MessagePriorities);
    METHOD(TestMessage);
    METHOD(LogTest);
    METHOD(ShowDebugWindow);
}

// Defined here because the header only declares GuiWindow, and the unique_ptr needs the complete
// type to delete it.
MessageManager::MessageManager() = default;
MessageManager::~MessageManager() = default;

void MessageManager::CreateMessage(std::string_view typeName, std::any data)
{
    const MessageTypeData* type = LookupMessagePriority(typeName);
    if (!type)
        return Log::Error(Format("[MessageManager] Unknown messageType: {0}", typeName));
    const auto message = std::make_shared<MessageData>(MessageData{type->typeName, {}, std::move(data)});
    SetUpPopUps(*type, *message);
    // Only the queue is searched, so a type whose message is already active can wait for another
    // turn.
    if (!FindOrNull(_messageQueue, typeName, &MessageData::messageTypeName))
        _messageQueue.push_back(message);
}

void MessageManager::MarkSpaceAsVisited(std::string_view spaceName)
{
    if (MessageSpaceModel* space = FindMsgSpace(spaceName))
        space->OnSpaceVisited();
    else
        Log::Error(Format("[MessageMgr] ResetTriggerEvent Message space name is unknown:{0}", spaceName));
    TryUpdateServerOverrides();
}

bool MessageManager::TryShowMessage(std::string_view spaceName)
{
    MessageSpaceModel* space = FindMsgSpace(spaceName);
    const MessagePtr message = space ? TryPrepareNextMessage(*space) : nullptr;
    if (!message)
        return false;
    const ScreenData* screen = LookupMessagePriority(message->messageTypeName)->ScreenFor(spaceName);
    // The message is already active at this point, so true means chosen, not yet visible, and
    // OnFrame starts no other in this space during the delay.
    if (screen && screen->showDelay > 0)
        StartRoutine(ShowAfter(message, screen->showDelay));
    else
        Open(*message);
    return true;
}

Ref<UIScreen> MessageManager::TryPrepareNextMessageScreen(std::string_view spaceName)
{
    MessageSpaceModel* space = FindMsgSpace(spaceName);
    if (!space)
        Log::Error(Format("[MessageMgr] Unknown message space name:{0}", spaceName));
    // This already dequeues the message and makes it active. The caller has to open the screen:
    // until its panel is disabled, the message keeps OnFrame from showing another in that space.
    const MessagePtr message = space ? TryPrepareNextMessage(*space) : nullptr;
    return message ? message->GetUIScreen() : nullptr;
}

void MessageManager::OnNewRunStarted()
{
    if (m_TutorialComplete)
        User::Instance()->Increment(keys::kNumberOfRuns);
}

MessageSpaceModel* MessageManager::FindMsgSpace(std::string_view spaceName)
{
    return FindOrNull(m_MsgSpaces, spaceName, &MessageSpaceModel::SpaceName);
}

const MessageSpaceData* MessageManager::FindMsgSpaceData(std::string_view spaceName) const
{
    return FindOrNull(m_MsgSpaceData, spaceName, &MessageSpaceData::m_SpaceName);
}

const MessageTypeData* MessageManager::LookupMessagePriority(std::string_view typeName) const
{
    return FindOrNull(MessagePriorities, typeName, &MessageTypeData::typeName);
}

Ref<IMessage> MessageManager::GetMessageInterface(std::string_view panelName)
{
    const Ref<Panel> panel = UIScreen::GetPanel(panelName);
    if (!panel) {
        Log::Error(Format("Unable to locate panel of name: {0}", panelName));
        return {};
    }
    // A parent screen that is no IMessage does not end the search: the panel's own object is tried
    // next.
    if (const Ref<IMessage> above = panel->GetTransform().Parent()->GetComponent<UIScreen>().As<IMessage>())
        return above;
    const Ref<IMessage> own = panel->GetComponent<IMessage>();
    if (!own)
        Log::Error(Format("[MessageMgr] Expected to find IMessage interface implemented on UIScreen with panel: {0}",
                          panelName));
    return own;
}

// The search starts above the panel, whereas MessageData::GetUIScreen also accepts a screen on the
// panel's own object.
Ref<UIScreen> MessageManager::GetScreen(std::string_view panelName)
{
    const Ref<Panel> panel = UIScreen::GetPanel(panelName);
    return panel ? NearestAbove<UIScreen>(*panel) : nullptr;
}

void MessageManager::OnCreated()
{
    Super::OnCreated();
    // The models are built once, from the described spaces; a name that is not among them stays
    // unknown to FindMsgSpace.
    m_MsgSpaces = std::vector<MessageSpaceModel>(m_MsgSpaceData.begin(), m_MsgSpaceData.end());
}

// The interface keeps its list of active panels only while both of its events have a listener.
void MessageManager::OnFirstFrame()
{
    UIBase::Instance()->OnPanelEnabled.Subscribe(this, &MessageManager::OnPanelEnabled);
    UIBase::Instance()->OnPanelDisabled.Subscribe(this, &MessageManager::OnPanelDisabled);
    // New values only clear the flag. The rules themselves change at the next MarkSpaceAsVisited.
    if (const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance())
        config->OnValuesUpdated.Subscribe(this, [this] { m_CheckedServerOverrides = false; });
    CheckPanels();
}

void MessageManager::OnFrame()
{
    if (m_ShowsDebugWindow)
        UpdateDebugWindow();
    const std::optional<std::string_view> space = _messageQueue.empty() ? std::nullopt : OpenSpace();
    // Compares by type, not by panel: an active message blocks each space that its type has a
    // screen for, and no other. It dereferences the space, so it may run only after the test for
    // one below.
    const auto showsHere = [&](const MessagePtr& message) { return BelongsIn(*message, *space); };
    if (space && std::ranges::none_of(_activeMessages, showsHere))
        TryShowMessage(*space);
}

void MessageManager::CheckPanels() const
{
    for (const MessageTypeData& type : MessagePriorities) {
        for (const ScreenData& screen : type.screenData) {
            if (!screen.messagePanelName.empty() && !UIScreen::GetPanel(screen.messagePanelName))
                Log::Error(
                    Format("[MessageMgr] Could not find message panel with name: {0} for space: {1} in messageType:{2}",
                           screen.messagePanelName, screen.presentationSpaceName, type.typeName));
        }
    }
}

void MessageManager::OnPanelDisabled(const Ref<Panel>& panel)
{
    const auto isClosed = [&](const MessagePtr& message) { return message->messagePanelName == panel->Name(); };
    // The times must be stored before the erase, which drops the type names they are filed under.
    // Whatever disables the panel counts as closing it, and every active message with that panel
    // is closed together.
    for (const MessagePtr& message : _activeMessages) {
        if (isClosed(message))
            User::Instance()->Set(keys::kMessageLastClosed(message->messageTypeName),
                                  DateTime::UtcNow().ToEpochMilliseconds());
    }
    std::erase_if(_activeMessages, isClosed);
}

void MessageManager::TryUpdateServerOverrides()
{
    const Ref<GRR2GlobalConfig> config = GRR2GlobalConfig::Instance();
    if (const Json* overrides = config && !m_CheckedServerOverrides ? config->MessageManagementData() : nullptr) {
        // Set only once there is data; while the config has none, each later visit asks again.
        m_CheckedServerOverrides = true;
        ApplyServerOverrides(*overrides, m_MsgSpaceData, MessagePriorities);
    }
}

MessageManager::MessagePtr MessageManager::TryPrepareNextMessage(MessageSpaceModel& space)
{
    if (_messageQueue.empty())
        return nullptr;
    // A tested type skips the tutorial rule and holds back all others: if it is not ready, nothing
    // shows.
    if (const MessageTypeData* tested = debugPrioritisePanel ? LookupMessagePriority(*debugPrioritisePanel) : nullptr)
        return TryPrepareOfType(*tested, space);
    // Reached with no test or with an unknown type name. Clearing the name keeps
    // IsDebugMessagePending from lifting the waiting times for ordinary messages.
    debugPrioritisePanel.reset();
    for (const MessageTypeData& type : MessagePriorities) {
        const bool isAllowed = m_TutorialComplete || type.allowBeforeTutorial;
        if (MessagePtr message = isAllowed ? TryPrepareOfType(type, space) : nullptr)
            return message;
    }
    return nullptr;
}

MessageManager::MessagePtr MessageManager::TryPrepareOfType(const MessageTypeData& type, MessageSpaceModel& space)
{
    const ScreenData* screen = type.disabled ? nullptr : type.ScreenFor(space.SpaceName());
    if (!screen || (space.MaxMessageCountReached() && !type.ignoreMessageLimit))
        return nullptr;
    // A copy, because Choose and Dequeue erase from _messageQueue while the loop runs.
    Scratch<MessagePtr> waiting;
    std::ranges::copy_if(_messageQueue, std::back_inserter(waiting),
                         [&](const MessagePtr& message) { return message->messageTypeName == type.typeName; });
    for (const MessagePtr& message : waiting) {
        if (ReadyToDisplayMessage(type, *screen, space)) {
            // Has to come before Choose, which finds the pop-up by this name.
            message->messagePanelName = screen->messagePanelName;
            Choose(message, type, space);
            return message;
        }
        // The message is dropped for good, not kept for a later frame.
        if (type.removeIfNotReady)
            Dequeue(message);
    }
    return nullptr;
}

bool MessageManager::ReadyToDisplayMessage(const MessageTypeData& type, const ScreenData& screen,
                                           const MessageSpaceModel& space) const
{
    const bool suitsVisit = screen.showOnFirstVisit || space.VisitCount() > 1;
    // A pending test lifts the visit, blackout and play rules, but the pop-up itself is still
    // asked below. Without showOnFirstVisit, the visit count must be at least 2.
    if (!IsDebugMessagePending() && !(suitsVisit && IsPastBlackout(type) && HasPlayedEnough(type)))
        return false;
    const Ref<IMessage> popUp = GetMessageInterface(screen.messagePanelName);
    // A panel without an IMessage has no say and counts as ready; GetMessageInterface has logged
    // the error.
    return !popUp || popUp->ReadyToDisplayMessage();
}

void MessageManager::Choose(const MessagePtr& message, const MessageTypeData& type, MessageSpaceModel& space)
{
    Dequeue(message);
    _activeMessages.push_back(message);
    // A type that ignores the limit does not use it up for the others either.
    if (!type.ignoreMessageLimit)
        space.OnMessageShown();
    if (const Ref<IMessage> popUp = GetMessageInterface(message->messagePanelName))
        popUp->OnMessageManagerWillShow();
}

// The argument must not refer to an element of _messageQueue, since the erase moves elements while
// still comparing with it; TryPrepareOfType passes one from its copy. Dropping or choosing a
// message of the tested type also ends the test.
void MessageManager::Dequeue(const MessagePtr& message)
{
    std::erase(_messageQueue, message);
    if (debugPrioritisePanel == message->messageTypeName)
        debugPrioritisePanel.reset();
}

bool MessageManager::BelongsIn(const MessageData& message, std::string_view spaceName) const
{
    // The lookup is not tested for null: CreateMessage only accepts known types, so a type must
    // stay in MessagePriorities while its messages exist.
    return LookupMessagePriority(message.messageTypeName)->ScreenFor(spaceName) != nullptr;
}

// Takes the pointer by value, because the routine outlives the call that started it.
Routine MessageManager::ShowAfter(MessagePtr message, float delay)
{
    co_yield Wait::Seconds(delay);
    DelayedShowPanelCallback(message);
}

void MessageManager::DelayedShowPanelCallback(const MessagePtr& message)
{
    // The player may have moved on during the delay, so the space is checked again. If the message
    // no longer fits, it returns to the front of the queue and leaves the active list, where it
    // would block its spaces without being visible.
    if (const std::optional<std::string_view> space = OpenSpace(); space && BelongsIn(*message, *space))
        return Open(*message);
    std::erase(_activeMessages, message);
    if (std::ranges::find(_messageQueue, message) == _messageQueue.end())
        _messageQueue.insert(_messageQueue.begin(), message);
}

}  // namespace grumm::MessageScreens
