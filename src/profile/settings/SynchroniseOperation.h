#pragma once

#include "Prelude.h"
#include "TessNet/model/Messages.h"
#include "profile/settings/LocalDocumentState.h"

namespace grumm {

class CloudDocumentManager;

// One synchronisation of a manager's document: ask for the server's time stamp, download what is newer, then adopt it,
// upload the local changes, or have the owner settle the conflict. It goes on only while it is its manager's current
// one.
class SynchroniseOperation : public std::enable_shared_from_this<SynchroniseOperation> {
public:
    ENUM(DebugStatus, Begin, Step1, Step2, Step2_WaitingForTimestamp, Step2_ActingOnTimestamp, Step3,
         Step3_WaitingForDocument, Step3_ActingOnDocument, Step3_WaitingForUnPause, Step4, Step5, Step6,
         Step6_WaitingForSet, Step6_ActingOnSet, Step7, WaitingForConflictResolution, WaitingForDataUpgrade,
         AbandonedDueToSessionChange, Complete, Error);

    SynchroniseOperation(CloudDocumentManager& manager, bool pausesAfterDownload)
        : CDM(manager), shouldPauseAfterDownload(pausesAfterDownload)
    {
    }

    void Begin();

    DebugStatus CurrentDebugStatus = DebugStatus::Begin;

private:
    void PrepareLocalState();
    void AskForUpgrade();
    void RequestTimestamp();
    void OnTimestamp(const TessNetRequest& request);
    void Download();
    void OnDownloaded(const TessNetRequest& request);
    using DocumentStep = void (SynchroniseOperation::*)(const Shared<CloudDocument>&);
    // Holds a document that came down until the owner resumes, and then goes on with `then`.
    void Pause(DocumentStep then, const Shared<CloudDocument>& incoming);
    void Decide(const Shared<CloudDocument>& incoming);
    void Compare(const Shared<CloudDocument>& incoming);
    // A newer document that holds just what this device would upload.
    bool HoldsTheLocalContent(const CloudDocument& incoming) const;
    void RaiseConflict(const Shared<CloudDocument>& incoming);
    void Upload(int64_t safetyTimestamp);
    void OnUploaded(const TessNetRequest& request);
    void Adopt(const CloudDocument& document);
    void Complete(int64_t syncTime, std::vector<std::string> keysStillChanged);
    void Fail(Shared<TessNetError> error);
    void End(bool success);

    template <class Request>
    Shared<Request> MakeRequest() const;
    void Send(Shared<TessNetRequest> request, DebugStatus waiting,
              void (SynchroniseOperation::*onReply)(const TessNetRequest&));
    template <class Step>
    auto Continuation(Step step, std::string_view warningWhenRepeated = {});
    bool RestartedForNewSession();
    std::optional<std::string> SessionId() const;
    bool IsCurrent() const;
    LocalDocumentState& State() const;

    CloudDocumentManager& CDM;
    bool shouldPauseAfterDownload;
    bool m_WillResultInChanges = false;
    bool serverIsOlderConflict = false;
    std::optional<std::string> associatedSessionId;
};

}  // namespace grumm
