/*
 * Brings the device's document and the server's into agreement, as a chain of steps that hand over
 * through callbacks. It asks for the server's time stamp, downloads the document if the stamp
 * differs from the last synchronisation, and then adopts the incoming document, uploads the local
 * one, or has the owner choose. The steps work on the manager's local document, so that must be
 * loaded first. A wait may outlast the operation, its manager or the session, so replies pass
 * through a guard, and a changed session starts the work again.
 */
#include "profile/settings/SynchroniseOperation.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"
#include "profile/settings/CloudDocumentManager.h"

namespace grumm {

using namespace TessNetClient::CloudDocument::Core;

namespace {

void LogMissingListener(std::string_view event)
{
    Log::Error(fmt::format("[CloudDocumentManager] Unacceptable: No listener for {}", event));
}

// A server's time stamps count milliseconds since 1970; -1 is only the device's note that it never synchronised. Taken,
// an earlier one would make every later upload meet a conflict, and one past the calendar's end would leave no later
// time by which a change could be told.
bool IsTime(int64_t timestamp)
{
    return timestamp >= 0 && timestamp <= DateTime::Max().ToEpochMilliseconds();
}

bool IsWhole(const Shared<CloudDocument>& document)
{
    return document && document->Content && IsTime(document->Timestamp);
}

// Why a request did not bring the reply that it asked for.
Shared<TessNetError> ErrorOf(const TessNetRequest& request)
{
    // The fallback means that listeners to the error event are given an error even when the
    // request itself carries none.
    return request.tessnetError ? request.tessnetError
                                : std::make_shared<TessNetError>("The reply is incomplete, or of another kind.");
}

}  // namespace

// Wraps the step that follows a wait. It runs at most once, and only while this is a live manager's current operation.
template <class Step>
auto SynchroniseOperation::Continuation(Step step, std::string_view warningWhenRepeated)
{
    // The pointers are weak so that a waiting callback keeps neither the manager nor the operation
    // alive. The flag is shared, so copies of the closure count as one and a call through any of
    // them uses it up.
    return [weakSelf = weak_from_this(), weakManager = CDM.weak_from_this(), wasCalled = std::make_shared<bool>(), step,
            warningWhenRepeated](auto&&... arguments) {
        if (std::exchange(*wasCalled, true)) {
            if (!warningWhenRepeated.empty())
                Log::Warning(warningWhenRepeated);
            return;
        }
        // A handler on the way may drop either of these, and this very closure.
        const auto manager = weakManager.lock();
        const auto self = weakSelf.lock();
        const Step running = step;
        if (manager && self && self->IsCurrent())
            running(arguments...);
    };
}

template <class Request>
Shared<Request> SynchroniseOperation::MakeRequest() const
{
    // Name and structure version are common to the requests sent here; an upload adds its time
    // stamp and content afterwards.
    const auto request = std::make_shared<Request>();
    request->Name = CDM.m_Name;
    request->DataStructureVersion = CDM.m_DataStructureVersion;
    return request;
}

void SynchroniseOperation::Begin()
{
    // Handlers that run inside these steps may drop the manager, so this reference holds it until
    // Begin returns.
    const auto keepAlive = CDM.shared_from_this();
    PrepareLocalState();
}

void SynchroniseOperation::PrepareLocalState()
{
    CurrentDebugStatus = DebugStatus::Step1;
    // A document already in memory is staged and saved before the server is asked, so its changes
    // do not depend on a reply. The version check below belongs to a fresh load.
    if (CDM.m_LocalDocument) {
        CDM.Stage();
        CDM.m_Storage->Save();
        return RequestTimestamp();
    }
    CDM.LoadLocalState();
    if (State().dataStructureVersion != CDM.m_DataStructureVersion)
        return AskForUpgrade();
    RequestTimestamp();
}

void SynchroniseOperation::AskForUpgrade()
{
    if (!CDM.OnDataRequiresUpgrade.HasHandlers())
        return LogMissingListener("OnDataRequiresUpgrade event.");
    CurrentDebugStatus = DebugStatus::WaitingForDataUpgrade;
    // The handler may answer later. Null content means that the old content stands, yet the
    // version is still brought up to date, and the result is stamped as a change of this device.
    const auto store = Continuation([this](const CloudContent& upgraded) {
        if (upgraded)
            State().content = upgraded;
        State().dataStructureVersion = CDM.m_DataStructureVersion;
        CDM.StampChange();
        RequestTimestamp();
    });
    CDM.OnDataRequiresUpgrade.Raise(State().dataStructureVersion, State().content, store);
}

void SynchroniseOperation::RequestTimestamp()
{
    CurrentDebugStatus = DebugStatus::Step2;
    // Noted before the request goes out, so that later steps can tell whether the session changed
    // during a wait.
    associatedSessionId = SessionId();
    Send(MakeRequest<GetTimestamp>(), DebugStatus::Step2_WaitingForTimestamp, &SynchroniseOperation::OnTimestamp);
}

void SynchroniseOperation::OnTimestamp(const TessNetRequest& request)
{
    CurrentDebugStatus = DebugStatus::Step2_ActingOnTimestamp;
    // The server has nothing to download, so the device's own document takes the incoming one's
    // place.
    if (request.ErrorAs<NoSuchDocumentError>())
        return Decide(CDM.ConstructLocalCloudDocument());
    const auto reply = request.ResponseAs<TimestampResponse>();
    if (!reply || !IsTime(reply->Timestamp))
        return Fail(ErrorOf(request));
    // With a last synchronisation at 1000, a stamp of 1000 needs no download, 1200 means a newer
    // version, and 800 an older one.
    if (reply->Timestamp == State().lastSyncTime)
        return Decide(CDM.ConstructLocalCloudDocument());
    if (reply->Timestamp < State().lastSyncTime) {
        Log::Error("[CloudDocumentManager] Server Sync Timestamp is older. Forcing a conflict.");
        // Without this flag an older document would be adopted if the device had no changes, or
        // overwritten if it had, in both cases without asking.
        serverIsOlderConflict = true;
    }
    Download();
}

void SynchroniseOperation::Download()
{
    CurrentDebugStatus = DebugStatus::Step3;
    if (!RestartedForNewSession())
        Send(MakeRequest<GetDocument>(), DebugStatus::Step3_WaitingForDocument, &SynchroniseOperation::OnDownloaded);
}

void SynchroniseOperation::OnDownloaded(const TessNetRequest& request)
{
    CurrentDebugStatus = DebugStatus::Step3_ActingOnDocument;
    const auto reply = request.ResponseAs<GetDocumentResponse>();
    if (!reply || !IsWhole(reply->Document))
        return Fail(ErrorOf(request));
    // This must come before the contents are compared or adopted: Adopt then treats a left-out key
    // like one the server lacks.
    CDM.LeaveOutUnfitValues(*reply->Document);
    // Assumed for now; Compare takes it back when the contents are equal, and a conflict sets it
    // by the choice made.
    m_WillResultInChanges = true;
    if (shouldPauseAfterDownload)
        Pause(&SynchroniseOperation::Decide, reply->Document);
    else
        Decide(reply->Document);
}

void SynchroniseOperation::Pause(DocumentStep then, const Shared<CloudDocument>& incoming)
{
    CurrentDebugStatus = DebugStatus::Step3_WaitingForUnPause;
    CDM.OnSynchronisationPaused.Raise(
        Continuation([this, then, incoming] { (this->*then)(incoming); },
                     "[CloudDocumentManager] Calling Resume multiple times following OnSynchronisationPaused event. "
                     "Ignoring all but first call."));
}

void SynchroniseOperation::Decide(const Shared<CloudDocument>& incoming)
{
    CurrentDebugStatus = DebugStatus::Step4;
    // Synchronised at 1000 and saved at 1500 counts as changed and goes on to Compare; saved at
    // 900, the device has nothing to lose and adopts.
    if (State().HasLocalChanges() || serverIsOlderConflict)
        Compare(incoming);
    else
        Adopt(*incoming);
}

void SynchroniseOperation::Compare(const Shared<CloudDocument>& incoming)
{
    CurrentDebugStatus = DebugStatus::Step5;
    if (RestartedForNewSession())
        return;
    // Take a last synchronisation at 1000 and local changes. An incoming stamp of 1200 with equal
    // content is adopted, 1200 with other content is a conflict, and 1000 lets the upload go
    // ahead.
    if (!serverIsOlderConflict && HoldsTheLocalContent(*incoming)) {
        // Most often an upload that landed while the note of it never reached the disk: there is nothing to choose.
        m_WillResultInChanges = false;
        Adopt(*incoming);
    } else if (State().lastSyncTime < incoming->Timestamp || serverIsOlderConflict) {
        RaiseConflict(incoming);
    } else {
        Upload(incoming->Timestamp);
    }
}

bool SynchroniseOperation::HoldsTheLocalContent(const CloudDocument& incoming) const
{
    const CloudContent& local = State().content;
    // The stamp must be newer, because the device's own document may stand in as the incoming one:
    // it would match itself, and its changes would never be sent. The maps are compared by value.
    return incoming.Timestamp > State().lastSyncTime && local && incoming.Content && *local == *incoming.Content;
}

void SynchroniseOperation::RaiseConflict(const Shared<CloudDocument>& incoming)
{
    CurrentDebugStatus = DebugStatus::WaitingForConflictResolution;
    if (!CDM.OnConflictOccurred.HasHandlers())
        return LogMissingListener(
            fmt::format("OnConflictOccurred event on CloudDocumentManager:{}", CDM.GetHashCode()));
    const auto accept = Continuation([this, incoming](const Shared<CloudDocument>& chosen) {
        // Pointers are compared, so the handler must hand back the very document it was given to
        // accept it. Anything else, an equal copy or null included, uploads the local one.
        m_WillResultInChanges = chosen == incoming;
        if (m_WillResultInChanges)
            Adopt(*incoming);
        else
            Upload(incoming->Timestamp);
    });
    CDM.OnConflictOccurred.Raise(CDM.ConstructLocalCloudDocument(), incoming, accept);
}

void SynchroniseOperation::Upload(int64_t safetyTimestamp)
{
    CurrentDebugStatus = DebugStatus::Step6;
    if (RestartedForNewSession())
        return;
    Log::Info(
        fmt::format("[CloudDocumentManager] Triggering SetDocument because SaveTime ({}) is newer than SyncTime ({})",
                    State().lastSaveTime, State().lastSyncTime));
    Log::Info("[CloudDocumentManager] SetDocument has changes to the following keys: " +
              Join(State().changedKeys, ", "));

    const auto request = MakeRequest<SetDocument>();
    // The stamp of the server's version that this upload is meant to replace.
    request->Timestamp = safetyTimestamp;
    request->Content = CDM.ConstructLocalCloudDocument();
    // Emptied just before sending, so that it gathers the keys set while the reply is awaited. If
    // A and B go up and B is set again meanwhile, OnUploaded leaves B marked as changed.
    CDM.m_KeysSetSinceUpload.clear();
    Send(request, DebugStatus::Step6_WaitingForSet, &SynchroniseOperation::OnUploaded);
}

void SynchroniseOperation::OnUploaded(const TessNetRequest& request)
{
    CurrentDebugStatus = DebugStatus::Step6_ActingOnSet;
    // A conflict whose document is not whole offers nothing to choose from, and ends as a failure
    // below.
    if (const auto conflict = request.ErrorAs<DocumentConflictError>(); conflict && IsWhole(conflict->Document)) {
        CDM.LeaveOutUnfitValues(*conflict->Document);
        // The refusal brought the server's document down, at whatever moment its reply came, a run's too: like a
        // download, it waits until the owner can put the choice to the player.
        if (shouldPauseAfterDownload)
            Pause(&SynchroniseOperation::RaiseConflict, conflict->Document);
        else
            RaiseConflict(conflict->Document);
    } else if (const auto reply = request.ResponseAs<TimestampResponse>(); reply && IsTime(reply->Timestamp))
        Complete(reply->Timestamp, CDM.m_KeysSetSinceUpload);
    else
        Fail(ErrorOf(request));
}

// Documents never lose a key, so one that the server's document lacks, or had to leave out, only never reached it: the
// device keeps its own value of it, in the settings and in the document, and sends it up again.
void SynchroniseOperation::Adopt(const CloudDocument& document)
{
    // Holds the old map, which the next line would otherwise release while its keys are still
    // needed.
    const CloudContent own = State().content;
    State().content = document.Content;
    std::vector<std::string> kept;
    for (const auto& [key, value] : *own) {
        if (own != document.Content && !document.Content->Find(key)) {
            // The local state already shares this map, so the key joins both. Own {a: 1, b: 2} and
            // a server's {a: 5} give {a: 5, b: 2}, with b kept as changed.
            document.Content->insert_or_assign(key, value);
            kept.push_back(key);
        }
    }
    Complete(document.Timestamp, std::move(kept));
}

void SynchroniseOperation::Complete(int64_t syncTime, std::vector<std::string> keysStillChanged)
{
    CurrentDebugStatus = DebugStatus::Step7;
    LocalDocumentState& state = State();
    state.changedKeys = std::move(keysStillChanged);
    state.lastSyncTime = syncTime;
    // With nothing left to send, the save time may not pass the synchronisation time, or a device
    // clock running ahead would leave the document looking changed. Saved at 1500 and stamped
    // 1400, it becomes 1400.
    if (state.changedKeys.empty())
        state.lastSaveTime = std::min(state.lastSaveTime, syncTime);
    else
        CDM.StampChange();

    // Saving comes after the event, so that the state and the owner's note of it reach the disk together.
    CDM.Stage();
    CurrentDebugStatus = DebugStatus::Complete;
    if (!CDM.OnSynchronisationComplete.HasHandlers())
        LogMissingListener(
            fmt::format("OnSynchronisationComplete event. Document Manager HashCode:{}", CDM.GetHashCode()));
    CDM.OnSynchronisationComplete.Raise(m_WillResultInChanges);
    CDM.m_Storage->Save();
    End(true);
}

void SynchroniseOperation::Fail(Shared<TessNetError> error)
{
    // The stamps and changed keys stay as they were, so a later synchronisation still finds the
    // changes.
    CurrentDebugStatus = DebugStatus::Error;
    if (!CDM.OnSynchronisationError.HasHandlers())
        LogMissingListener("OnSynchronisationError event.");
    CDM.OnSynchronisationError.Raise(error);
    End(false);
}

void SynchroniseOperation::End(bool success)
{
    // A handler of the closing event may have started another operation, whose place this one's
    // end must not clear.
    if (IsCurrent())
        CDM.OnOperationEnded(success);
}

void SynchroniseOperation::Send(Shared<TessNetRequest> request, DebugStatus waiting,
                                void (SynchroniseOperation::*onReply)(const TessNetRequest&))
{
    if (!CDM.m_TessNetter)
        return Fail(std::make_shared<TessnetNetworkAccessError>("There is no sender."));
    // Set before asking, so that a reply arriving within Ask would not have its own status
    // overwritten.
    CurrentDebugStatus = waiting;
    CDM.m_TessNetter->Ask(std::move(request), Continuation([this, onReply](const TessNetRequest& answered) {
                              (this->*onReply)(answered);
                          }));
}

// True means that a new operation has been started through the manager, and the caller must return
// at once. Two absent sessions compare equal and count as unchanged.
bool SynchroniseOperation::RestartedForNewSession()
{
    if (SessionId() == associatedSessionId)
        return false;
    CurrentDebugStatus = DebugStatus::AbandonedDueToSessionChange;
    Log::Warning(
        "[CloudDocumentManager] Session has changed during a synchronisation operation. Restarting operation.");
    CDM.Begin(shouldPauseAfterDownload);
    return true;
}

std::optional<std::string> SynchroniseOperation::SessionId() const
{
    if (!CDM.m_TessNetter || !CDM.m_TessNetter->Session)
        return std::nullopt;
    return CDM.m_TessNetter->Session->SessionId;
}

bool SynchroniseOperation::IsCurrent() const
{
    return CDM.m_CurrentOperation.get() == this;
}

LocalDocumentState& SynchroniseOperation::State() const
{
    // Valid once PrepareLocalState has seen to the document; no step may use it earlier.
    return *CDM.m_LocalDocument;
}

}  // namespace grumm
