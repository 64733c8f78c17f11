#pragma once

#include "Prelude.h"
#include "engine/device/Setting.h"
#include "profile/settings/LocalDocumentState.h"

namespace grumm {

class AuthenticatedTessNetter;
class SynchroniseOperation;

// Keeps one named document on the device, and in step with the server's copy. Make it with make_shared, and subscribe
// to its events before the first synchronisation. A running one ends, without a word, when the manager is dropped.
class CloudDocumentManager : public std::enable_shared_from_this<CloudDocumentManager> {
public:
    // Where the local state is kept: as it stands, in the device store.
    class StorageAdaptor {
    public:
        virtual ~StorageAdaptor() = default;

        virtual void SetString(std::string_view name, std::string_view value);
        virtual std::string GetString(std::string_view name);
        virtual void Save();

        // The local state, by the document's name: "CloudDocument_UserBase" for the profile's.
        static constexpr SettingFamily<std::string> kLocalDocumentState{"CloudDocument_", "", Kept::Device};

        static std::string GetLocalDocumentStorageKey(std::string_view name);
        // Writes it, to reach the disk with the next Save.
        void StageLocalDocumentState(const LocalDocumentState& state);
        void SaveLocalDocumentState(const LocalDocumentState& state);
        // Nothing when there is none, or a damaged one.
        std::optional<LocalDocumentState> LoadLocalDocumentState(std::string_view name);
    };

    CloudDocumentManager(std::string name, int dataStructureVersion, Ref<AuthenticatedTessNetter> sender,
                         std::unique_ptr<StorageAdaptor> storage = nullptr);

    // The local state is loaded by the first synchronisation. Until then values are pooled, and none can be read.
    void Set(std::string_view key, SettingValue value);
    // Null when the key has no value.
    const SettingValue* Find(std::string_view key) const;
    template <class T>
    bool TryGet(std::string_view key, T& value) const
    {
        const SettingValue* found = Find(key);
        const T* typed = found ? found->As<T>() : nullptr;
        value = typed ? *typed : T{};
        return typed != nullptr;
    }
    std::vector<std::string> ListAllCloudKeys() const;
    bool IsLocalDocumentReady() const { return m_LocalDocument.has_value(); }

    // Writes what was set since the state was last stored, to reach the disk with the storage's next Save.
    void StageChanges();

    // Any number of calls while one runs give one more run, whose result they all receive.
    void Synchronise(bool shouldPauseAfterDownload, SyncCallback completeCallback = {});
    // Stops the running synchronisation and the one that waits. Their callbacks are told false.
    void Abandon();

    // Says what is wrong with a value of a document that the server sent, or nothing when a player could have it.
    using ValueCheck = std::function<std::string(std::string_view key, const SettingValue& value)>;
    // Every document that the server sends passes it before anything reads it: a value that fails is left out of the
    // document, with an error line that names it, and the rest is kept.
    void SetValueCheck(ValueCheck check) { m_ValueCheck = std::move(check); }

    // The document shares its content with the local state. It is stamped with the last sync time unless one is given.
    Shared<CloudDocument> ConstructLocalCloudDocument(std::optional<int64_t> timestamp = {}) const;
    // Tells managers apart in the log.
    int GetHashCode() const { return m_Serial; }

    // Gives whether the outcome followed from a download.
    Event<bool> OnSynchronisationComplete;
    Event<const Shared<TessNetError>&> OnSynchronisationError;
    // Gives the local and the remote document. Accepting any but that very remote one uploads the local content.
    Event<const Shared<CloudDocument>&, const Shared<CloudDocument>&, AcceptDocument> OnConflictOccurred;
    // Gives the data-structure version of the stored state, and its content.
    Event<int, CloudContent, StoreUpgradedContent> OnDataRequiresUpgrade;
    // In a synchronisation that pauses after its download: a document came down, with a download or with an upload's
    // conflict, and waits for the resume before it is adopted, compared or put to the owner.
    Event<ResumeSynchronisation> OnSynchronisationPaused;

private:
    friend class SynchroniseOperation;

    struct Run {
        bool pausesAfterDownload = false;
        std::vector<SyncCallback> callbacks;
    };

    void Begin(bool pausesAfterDownload);
    void OnOperationEnded(bool success);
    void LoadLocalState();
    void StampChange();
    void Stage();
    void LeaveOutUnfitValues(CloudDocument& incoming) const;

    std::string m_Name;
    int m_DataStructureVersion;
    int m_Serial;
    Ref<AuthenticatedTessNetter> m_TessNetter;
    std::unique_ptr<StorageAdaptor> m_Storage;
    ValueCheck m_ValueCheck;

    std::optional<LocalDocumentState> m_LocalDocument;
    TessNetClient::WireMap m_PreSyncPool;
    bool m_HasUnstagedChanges = false;
    std::vector<std::string> m_KeysSetSinceUpload;

    Shared<SynchroniseOperation> m_CurrentOperation;
    std::vector<SyncCallback> m_CurrentCallbacks;
    std::optional<Run> m_ImmediateRestart;
};

}  // namespace grumm
