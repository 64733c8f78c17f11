/*
 * Drives the settings' side of cloud synchronisation as a state machine over
 * m_CloudActionRequired. CloudSync starts one only in None. A download pauses it in
 * ProcessDownloadedDataPending until the game calls ProcessDownloadedData, which resumes it in
 * ProcessingDownloadedData, with a detour through ConflictResolution when the owner has to choose.
 * An adopted document then waits in DownloadedDataReady until ApplyDownloadedData copies it over
 * the settings and returns to None. The manager's events make the other moves, so the state has to
 * be set before calling anything that may raise one.
 */
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "base/prefs/IPrefsAdaptor.h"
#include "profile/settings/CloudDocumentManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/settings/UserBase.h"

namespace grumm {

using enum eCloudActionRequired;

// Keeps the document's local state among the settings.
class UserBase::CloudStorageAdapter : public CloudDocumentManager::StorageAdaptor {
public:
    explicit CloudStorageAdapter(Shared<IPrefsAdaptor> prefs) : m_PrefsAdaptor(std::move(prefs)) {}

    // These writes do not set m_LocalSavePending, so they rely on the manager calling Save or on a
    // later save of the settings, which share this store.
    void SetString(std::string_view name, std::string_view value) override { m_PrefsAdaptor->SetString(name, value); }
    std::string GetString(std::string_view name) override { return m_PrefsAdaptor->GetString(name); }
    void Save() override { m_PrefsAdaptor->Save(); }

private:
    Shared<IPrefsAdaptor> m_PrefsAdaptor;
};

namespace {

constexpr double kFirstPeriodicSyncSeconds = 5;

std::string ShortClassName(const TessNetError& error)
{
    // "a::b::SomeError" gives "SomeError". Without a colon rfind returns npos, and npos + 1 wraps
    // to 0, so the whole name is kept.
    const std::string name = NameOf(typeid(error));
    return name.substr(name.rfind(':') + 1);
}

}  // namespace

// Nothing is subscribed yet, so a manager made here can synchronise without touching this object's
// state until InitialiseCloud takes it.
Shared<CloudDocumentManager> UserBase::CreateCloudDocumentManager() const
{
    return std::make_shared<CloudDocumentManager>("UserBase", CloudDataStructureVersion(),
                                                  TessNetterManager::Instance()->GetTessNetter(),
                                                  std::make_unique<CloudStorageAdapter>(m_PrefsAdaptor));
}

void UserBase::InitialiseCloud(Shared<CloudDocumentManager> manager)
{
    // The previous manager goes first, so that events of two managers never drive the same state.
    // The new one must not be null.
    DeinitialiseCloud();
    manager->OnConflictOccurred.Subscribe(this, &UserBase::Cloud_OnConflictOccurredInternal);
    manager->OnDataRequiresUpgrade.Subscribe(this, &UserBase::Cloud_OnDataRequiresUpgradeInternal);
    manager->OnSynchronisationComplete.Subscribe(this, &UserBase::Cloud_OnSynchronisationCompleteInternal);
    manager->OnSynchronisationError.Subscribe(this, &UserBase::Cloud_OnSynchronisationErrorInternal);
    manager->OnSynchronisationPaused.Subscribe(this, &UserBase::Cloud_OnSynchronisationPaused);
    // The manager is shared and may outlive this object, so the check holds a Ref and reports no
    // problem once the object is gone.
    manager->SetValueCheck([self = Ref<UserBase>(this)](std::string_view key, const SettingValue& value) {
        return self ? self->CloudValueProblem(key, value) : std::string();
    });
    // 0 makes the next TryCloudSync work out a new starting time, unless CloudSync sets one first.
    lastSyncTime = 0;
    Log(Format("CloudDocumentManager initialised with hash ID:{0}", manager->GetHashCode()));
    m_CloudDocumentManager = std::move(manager);
}

void UserBase::DeinitialiseCloud()
{
    Log("De-initialising cloud");
    // Staging needs the manager, so it comes before the exchange below.
    StageCloudDocument();
    // The required action and the resume function belong to the outgoing manager's
    // synchronisation. Left in place, the state would keep CloudSync from starting one with the
    // next manager.
    SetCloudActionRequired(None);
    m_ResumeSynchronisationFunc = nullptr;
    // The member is empty before the manager is abandoned, so code that runs during the teardown
    // finds no manager to write to.
    const Shared<CloudDocumentManager> manager = std::exchange(m_CloudDocumentManager, nullptr);
    if (!manager)
        return;
    manager->OnConflictOccurred.UnsubscribeAll(this);
    manager->OnDataRequiresUpgrade.UnsubscribeAll(this);
    manager->OnSynchronisationComplete.UnsubscribeAll(this);
    manager->OnSynchronisationError.UnsubscribeAll(this);
    manager->OnSynchronisationPaused.UnsubscribeAll(this);
    // Left to run, it would store the old account's document among the new account's settings.
    manager->Abandon();
}

void UserBase::SetCloudDocumentValue(std::string_view key, const SettingValue& value)
{
    CloudPrefSanity(key, value, true);
    if (!m_CloudDocumentManager)
        return;
    // Processing lasts over frames only while the kept content goes up, which takes every value written meanwhile, so
    // only an adopted download that is still to be applied refuses a write.
    if (m_CloudActionRequired == DownloadedDataReady) {
        Log::Error(Format("Did not expect to do any cloud writes during state: {0} as the changes will be overwritten "
                          "when processing finishes! Ignoring Key:{1} Value:{2}",
                          m_CloudActionRequired, key, value.ToJson().Dump()));
        return;
    }
    // Writing the value that the document already holds does not mark it as changed, so it causes
    // no synchronisation.
    if (const SettingValue* present = m_CloudDocumentManager->Find(key); present && *present == value)
        return;
    m_CloudSavePending = true;
    m_CloudDocumentManager->Set(key, value);
}

bool UserBase::IsKeyInCloudDocument(std::string_view key) const
{
    if (!m_CloudDocumentManager)
        return false;
    const std::vector<std::string> keys = m_CloudDocumentManager->ListAllCloudKeys();
    return std::ranges::find(keys, key) != keys.end();
}

void UserBase::TryCloudSync()
{
    // With a period of 60 the start is set to -55, so the difference passes 60 once the real time
    // passes 5 seconds. A manager handed in later than that is due at the next call.
    if (lastSyncTime == 0)
        lastSyncTime = kFirstPeriodicSyncSeconds - CloudSyncPeriod();
    if (m_CloudDocumentManager && (m_CloudSavePending || Time::Real() - lastSyncTime > CloudSyncPeriod()))
        CloudSync();
}

// The time is noted even when a required action blocks the start, so a periodic attempt waits a
// full period before the next. m_CloudSavePending stays set in that case, so changed values go up
// on the first allowed frame after the action ends.
void UserBase::CloudSync(SyncCallback callback)
{
    if (m_CloudDocumentManager)
        lastSyncTime = Time::Real();
    else
        Log("Cloud syncing skipped as cloud document is null");

    if (m_CloudDocumentManager && m_CloudActionRequired == None) {
        Log("Cloud syncing...");
        // Cleared before the start, so a value written while the synchronisation runs sets it
        // again and gets another one.
        m_CloudSavePending = false;
        m_CloudDocumentManager->Synchronise(true, std::move(callback));
    } else if (callback) {
        callback(false);
    }
}

bool UserBase::SaveFromCloud()
{
    const auto keys = m_CloudDocumentManager ? m_CloudDocumentManager->ListAllCloudKeys() : std::vector<std::string>();
    if (keys.empty())
        return false;
    Log("Cloud data downloaded and saved locally");
    for (const std::string& key : keys) {
        // The version describes the layout of this device's settings. Taken from the document, it
        // would make MigrateLocalData compare against another device's number.
        if (key == keys::kAccountVersion.m_Key)
            continue;
        // WriteLocally rather than SetSetting, because the values are already in the document and
        // SetSetting would log an error for each declared cloud key.
        if (const SettingValue* value = m_CloudDocumentManager->Find(key))
            WriteLocally(key, *value);
        else
            LogError("This should never happen. Missing Key:" + key);
    }
    return true;
}

void UserBase::FinishInterruptedDownload()
{
    if (!Has(keys::kUnappliedDownload))
        return;
    // The mark goes only after the copy, so an interruption between the two just repeats the copy
    // at the next start.
    SaveFromCloud();
    Delete(keys::kUnappliedDownload);
}

// Every change of the state passes through here, so the log shows each transition. Setting the
// same state again logs nothing.
void UserBase::SetCloudActionRequired(eCloudActionRequired action)
{
    if (action != m_CloudActionRequired)
        Log(Format("CloudActionRequired changing: {0} -> {1}", m_CloudActionRequired, action));
    m_CloudActionRequired = action;
}

void UserBase::Cloud_OnSynchronisationPaused(ResumeSynchronisation resume)
{
    // In ProcessingDownloadedData the kept save's upload has met a newer document on the server.
    AssertLog(m_CloudActionRequired == None || m_CloudActionRequired == ProcessingDownloadedData,
              "Expected CloudActionRequired to be None on Cloud_OnSynchronisationPaused call. Are there outstanding "
              "sync calls? There should only be one sync running at a time.");
    AssertLog(!m_ResumeSynchronisationFunc,
              "Expected previous m_ResumeSynchronisationFunc to have been used and cleared");
    Log("Sync Paused");
    // The synchronisation stands still until ProcessDownloadedData calls this, or
    // DeinitialiseCloud drops it.
    m_ResumeSynchronisationFunc = std::move(resume);
    SetCloudActionRequired(ProcessDownloadedDataPending);
}

void UserBase::ProcessDownloadedData()
{
    AssertLog(m_CloudActionRequired == ProcessDownloadedDataPending,
              "ProcessDownloadedData() expected CloudActionRequired to be ProcessDownloadedDataPending");
    AssertLog(bool(m_ResumeSynchronisationFunc), "ProcessDownloadedData() expected a paused synchronisation");
    Log(Format("ProcessDownloadedData on frame: {0}", Time::FrameCount()));
    // The member is emptied before the call, because the resumed synchronisation may pause again
    // and store a new function, which clearing afterwards would lose. The state changes first as
    // well, since a conflict or completion raised inside resume() expects
    // ProcessingDownloadedData.
    if (const ResumeSynchronisation resume = std::exchange(m_ResumeSynchronisationFunc, nullptr)) {
        SetCloudActionRequired(ProcessingDownloadedData);
        resume();
    }
}

void UserBase::Cloud_OnConflictOccurredInternal(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                                AcceptDocument accept)
{
    AssertLog(m_CloudActionRequired == ProcessingDownloadedData,
              Format("Did not expect to be calling cloud syncs while CloudActionRequired!= ProcessingDownloadedData. "
                     "CloudActionRequired: {0}",
                     m_CloudActionRequired));
    Log(Format("Cloud_OnConflictOccurredInternal on frame: {0}", Time::FrameCount()));
    SetCloudActionRequired(ConflictResolution);

    // The subclass may keep this and answer frames later. The first answer empties `accept`, so a
    // repeated one returns early.
    const Callback<const Shared<CloudDocument>&> choose(
        this, [this, accept = std::move(accept)](const Shared<CloudDocument>& chosen) mutable {
            AssertLog(m_CloudActionRequired == ConflictResolution,
                      "Expected CloudActionRequired state to be ConflictResolution");
            // A second choice would enter a state that nothing ends.
            if (!accept || m_CloudActionRequired != ConflictResolution)
                return;
            Log("Cloud_OnConflictOccurredInternal Accepting state");
            // Set before the document is accepted, because completion may follow within that call
            // and reads this state to tell a resolved conflict from an ordinary synchronisation.
            SetCloudActionRequired(ProcessingDownloadedData);
            std::exchange(accept, nullptr)(chosen);
        });
    Cloud_OnConflictOccurred(local, remote, choose);
}

void UserBase::Cloud_OnSynchronisationCompleteInternal(bool hasChanges)
{
    // Changes lead to DownloadedDataReady. No changes after ProcessingDownloadedData mean that the
    // local data stood, so the state returns to None. No changes in None are the ordinary case of
    // nothing newer on the server.
    const eCloudActionRequired state = m_CloudActionRequired;
    Log(Format("Sync completed on frame: {0}", Time::FrameCount()));
    if (hasChanges) {
        AssertLog(state == ProcessingDownloadedData, "Expected CloudActionRequired to be ProcessingDownloadedData");
        // WriteLocally keeps this mark out of the cloud document. Once saved, it lets
        // FinishInterruptedDownload copy the values at the next start if the game ends before
        // ApplyDownloadedData.
        WriteLocally(keys::kUnappliedDownload.m_Key, true);
        SetCloudActionRequired(DownloadedDataReady);
    } else if (state == ProcessingDownloadedData) {
        Log("Assuming there was a Conflict, and it has been resolved with local data so nothing more to do apply");
        SetCloudActionRequired(None);
    } else {
        AssertLog(state == None || state == DownloadedDataReady,
                  Format("Was not expecting a sync complete call to come through when cloudActionRequired is set. "
                         "Ignoring SyncComplete call. Current CloudActionRequired: {0}",
                         state));
    }
}

void UserBase::ApplyDownloadedData()
{
    const bool isExpected = m_CloudActionRequired == DownloadedDataReady || m_CloudActionRequired == None;
    AssertLog(isExpected,
              Format("Expected state to be eCloudActionRequired.DownloadedDataReady or None but it was: {0}",
                     m_CloudActionRequired));
    Log("ApplyDownloadedData()");
    SaveFromCloud();
    Delete(keys::kUnappliedDownload);
    // In an unexpected state the values are still copied, but the state stays for its own handler
    // to end.
    if (isExpected)
        SetCloudActionRequired(None);
    else
        Log::Error(Format("Expected {0} to be handled before calling this. Multiple sync requests been sent? or "
                          "received out of order?",
                          m_CloudActionRequired));
    // Called last, so the hook reads the new settings, and in the expected case its own cloud
    // writes are no longer refused.
    Cloud_OnDataDownloaded();
}

void UserBase::Cloud_OnDataRequiresUpgradeInternal(int savedVersion, CloudContent content, StoreUpgradedContent store)
{
    Log("Cloud_OnDataRequiresUpgradeInternal()");
    // With a client at version 7, content saved at 5 or 7 goes to the subclass, while content
    // saved at 8 asks for a client update and `store` is dropped uncalled.
    if (CloudDataStructureVersion() >= savedVersion)
        return Cloud_OnDataRequiresUpgrade(savedVersion, std::move(content), std::move(store));
    Log("*Local* cloud data has newer version than client - has an older version of the app been installed over the "
        "top of a newer one?");
    RequireClientUpdate();
}

void UserBase::Cloud_OnSynchronisationErrorInternal(const Shared<TessNetError>& error)
{
    if (TessNetClient::As<TessNetClient::CloudDocument::Core::IncompatibleClientError>(error)) {
        Log("eCloudActionRequired.NotifyClientUpdateRequired()");
        return RequireClientUpdate();
    }
    LogError(Format("Cloud synchronization error type:{0} message: {1}", ShortClassName(*error), error->message));
    // The failed synchronisation will not complete, and a state left at ProcessingDownloadedData
    // would keep CloudSync from starting another. Other states wait for the game and stay.
    if (m_CloudActionRequired == ProcessingDownloadedData)
        SetCloudActionRequired(None);
    Cloud_OnSynchronisationError(error);
}

void UserBase::RequireClientUpdate()
{
    // Set before the hook, so that the hook may call Cloud_OnRequireUpdateNotified at once. Until
    // that call no synchronisation starts.
    SetCloudActionRequired(NotifyClientUpdateRequired);
    Cloud_OnClientUpgradeRequired();
}

void UserBase::Cloud_OnRequireUpdateNotified()
{
    AssertLog(m_CloudActionRequired == NotifyClientUpdateRequired,
              "Expected CloudActionRequired state to be NotifyUpdate ");
    Log("Cloud_OnRequireUpdateNotified()");
    SetCloudActionRequired(None);
}

}  // namespace grumm
