/*
 * Holds the local copy of a document in memory, records what changes in it, and runs one
 * synchronisation at a time. Values set before the local state is loaded wait in a pool, which
 * LoadLocalState merges in. Later ones go straight into the content and are stamped, and reach the
 * storage adaptor when staged. The exchange with the server is left to a SynchroniseOperation,
 * which reports back through OnOperationEnded; that starts a queued run, if there is one, before
 * it answers the callbacks of the finished one.
 */
#include "profile/settings/CloudDocumentManager.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "engine/core/DateTime.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SynchroniseOperation.h"

namespace grumm {

namespace {

Static<int> s_ManagerCount;

void AddOnce(std::vector<std::string>& keys, std::string_view key)
{
    if (std::ranges::find(keys, key) == keys.end())
        keys.emplace_back(key);
}

// Takes the callbacks as an argument and touches no manager state, so the callers can clear their
// members first and a callback may call the manager again.
void Answer(const std::vector<SyncCallback>& callbacks, bool success)
{
    for (const SyncCallback& callback : callbacks) {
        if (callback)
            Guarded(nullptr, [&] { callback(success); });
    }
}

}  // namespace

void CloudDocumentManager::StorageAdaptor::SetString(std::string_view name, std::string_view value)
{
    Prefs::SetString(name, value);
}

std::string CloudDocumentManager::StorageAdaptor::GetString(std::string_view name)
{
    return Prefs::GetString(name);
}

void CloudDocumentManager::StorageAdaptor::Save()
{
    Prefs::Save();
}

std::string CloudDocumentManager::StorageAdaptor::GetLocalDocumentStorageKey(std::string_view name)
{
    return std::string(kLocalDocumentState(name).m_Key);
}

void CloudDocumentManager::StorageAdaptor::StageLocalDocumentState(const LocalDocumentState& state)
{
    SetString(GetLocalDocumentStorageKey(state.name), state.Serialise());
}

void CloudDocumentManager::StorageAdaptor::SaveLocalDocumentState(const LocalDocumentState& state)
{
    StageLocalDocumentState(state);
    Save();
}

std::optional<LocalDocumentState> CloudDocumentManager::StorageAdaptor::LoadLocalDocumentState(std::string_view name)
{
    const std::string text = GetString(GetLocalDocumentStorageKey(name));
    if (text.empty())
        return std::nullopt;
    // Text that can't be read and a state that carries another document's name are treated alike:
    // a warning is logged and the caller gets nothing. An empty string counts as never stored and
    // gives no warning.
    std::optional<LocalDocumentState> state = LocalDocumentState::Deserialise(text);
    if (state && state->name == name)
        return state;
    Log::Warning(fmt::format("[CloudDocumentManager] The stored state of {} is damaged. Starting a new one.", name));
    return std::nullopt;
}

CloudDocumentManager::CloudDocumentManager(std::string name, int dataStructureVersion,
                                           Ref<AuthenticatedTessNetter> sender, std::unique_ptr<StorageAdaptor> storage)
    : m_Name(std::move(name)), m_DataStructureVersion(dataStructureVersion), m_Serial(++*s_ManagerCount),
      m_TessNetter(std::move(sender)), m_Storage(storage ? std::move(storage) : std::make_unique<StorageAdaptor>())
{
}

void CloudDocumentManager::Set(std::string_view key, SettingValue value)
{
    // Without a local document the value only waits in the pool, where a later one for the same
    // key replaces it.
    if (!m_LocalDocument) {
        m_PreSyncPool.insert_or_assign(key, std::move(value));
        return;
    }
    // The content is shared with documents made by ConstructLocalCloudDocument, so they see this
    // change too. The key goes into two lists: changedKeys is stored with the state,
    // m_KeysSetSinceUpload lives only in memory.
    m_LocalDocument->content->insert_or_assign(key, std::move(value));
    AddOnce(m_LocalDocument->changedKeys, key);
    AddOnce(m_KeysSetSinceUpload, key);
    StampChange();
}

const SettingValue* CloudDocumentManager::Find(std::string_view key) const
{
    if (!m_LocalDocument) {
        Log::Error("[CloudDocumentManager] Local document not ready (TryGet<T>). Please Sync first!");
        return nullptr;
    }
    const SettingValue* value = m_LocalDocument->content->Find(key);
    // A stored null counts as no value, so callers never get a pointer to one.
    return value && !value->IsNull() ? value : nullptr;
}

std::vector<std::string> CloudDocumentManager::ListAllCloudKeys() const
{
    std::vector<std::string> keys;
    if (m_LocalDocument) {
        for (const auto& entry : *m_LocalDocument->content)
            keys.push_back(entry.first);
    }
    return keys;
}

void CloudDocumentManager::StageChanges()
{
    if (m_HasUnstagedChanges)
        Stage();
}

void CloudDocumentManager::Synchronise(bool shouldPauseAfterDownload, SyncCallback completeCallback)
{
    // An idle manager starts at once. Otherwise the call joins the single waiting run: if A is
    // running and B (no pause) and C (pause) come in, one more run follows, it pauses, and it
    // answers both B and C.
    if (!m_CurrentOperation) {
        m_CurrentCallbacks = {std::move(completeCallback)};
        Begin(shouldPauseAfterDownload);
        return;
    }
    if (!m_ImmediateRestart)
        m_ImmediateRestart.emplace();
    m_ImmediateRestart->pausesAfterDownload |= shouldPauseAfterDownload;
    if (completeCallback)
        m_ImmediateRestart->callbacks.push_back(std::move(completeCallback));
}

void CloudDocumentManager::Abandon()
{
    // The operation and both sets of callbacks are taken out of the members before their callbacks
    // are told. A callback that calls Synchronise therefore finds the manager idle and starts a
    // fresh run, which this call doesn't cancel.
    m_CurrentOperation.reset();
    const std::optional<Run> queued = std::exchange(m_ImmediateRestart, {});
    Answer(std::exchange(m_CurrentCallbacks, {}), false);
    if (queued)
        Answer(queued->callbacks, false);
}

Shared<CloudDocument> CloudDocumentManager::ConstructLocalCloudDocument(std::optional<int64_t> timestamp) const
{
    // Throws std::bad_optional_access when the local state has not been loaded.
    const LocalDocumentState& state = m_LocalDocument.value();
    const auto document = std::make_shared<CloudDocument>();
    document->Name = m_Name;
    document->Timestamp = timestamp.value_or(state.lastSyncTime);
    document->Content = state.content;
    return document;
}

void CloudDocumentManager::Begin(bool pausesAfterDownload)
{
    // The local pointer keeps the operation alive through its own Begin, even if it ends there and
    // OnOperationEnded resets the member.
    const auto operation = std::make_shared<SynchroniseOperation>(*this, pausesAfterDownload);
    m_CurrentOperation = operation;
    operation->Begin();
}

void CloudDocumentManager::OnOperationEnded(bool success)
{
    m_CurrentOperation.reset();
    const std::vector<SyncCallback> callbacks = std::exchange(m_CurrentCallbacks, {});
    // The queued run starts before the old callbacks are answered, so a Synchronise call from one
    // of them joins the queue behind it, if it is still running. The old callbacks were moved to a
    // local first, because m_CurrentCallbacks now belongs to the new run.
    if (std::optional<Run> queued = std::exchange(m_ImmediateRestart, {})) {
        m_CurrentCallbacks = std::move(queued->callbacks);
        Begin(queued->pausesAfterDownload);
    }
    Answer(callbacks, success);
}

void CloudDocumentManager::LoadLocalState()
{
    m_LocalDocument = m_Storage->LoadLocalDocumentState(m_Name);
    if (!m_LocalDocument) {
        m_LocalDocument.emplace();
        m_LocalDocument->name = m_Name;
        m_LocalDocument->lastSaveTime = DateTime::UtcNow().ToEpochMilliseconds();
        m_LocalDocument->dataStructureVersion = m_DataStructureVersion;
    }
    // Pooled values win over stored ones: with 5 stored and 7 pooled under a key, the content
    // holds 7. The exchange leaves the pool empty, so a later load doesn't apply them again.
    for (auto& [key, value] : std::exchange(m_PreSyncPool, {}))
        m_LocalDocument->content->insert_or_assign(key, std::move(value));
}

// Keeps the save time above the sync time: with a last sync at 5000 and a device clock at 4000,
// the stamp is 5001. The local document must be loaded.
void CloudDocumentManager::StampChange()
{
    // The sync time is the server's, so a slow device clock alone would hide the change.
    m_LocalDocument->lastSaveTime =
        std::max(DateTime::UtcNow().ToEpochMilliseconds(), m_LocalDocument->lastSyncTime + 1);
    m_HasUnstagedChanges = true;
}

void CloudDocumentManager::Stage()
{
    m_Storage->StageLocalDocumentState(*m_LocalDocument);
    m_HasUnstagedChanges = false;
}

void CloudDocumentManager::LeaveOutUnfitValues(CloudDocument& incoming) const
{
    if (!m_ValueCheck || !incoming.Content)
        return;
    // Erases from the incoming document's own content, so everyone who shares that content sees
    // the reduced map. Without a check, all values stay.
    erase_if(*incoming.Content, [&](const auto& entry) {
        const std::string problem = m_ValueCheck(entry.first, entry.second);
        if (!problem.empty())
            Log::Error(
                fmt::format("[CloudDocumentManager] Leaving out a value of the server's {}: {}", m_Name, problem));
        return !problem.empty();
    });
}

}  // namespace grumm
