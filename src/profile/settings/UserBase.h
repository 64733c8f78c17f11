#pragma once

#include "base/SingletonComponent.h"
#include "profile/settings/CloudPref.h"
#include "profile/settings/CloudTypes.h"

namespace grumm {

class CloudDocumentManager;
class IPrefsAdaptor;

// What the cloud is waiting for the game to do.
ENUM(eCloudActionRequired, None, ProcessDownloadedDataPending, ProcessingDownloadedData, DownloadedDataReady,
     NotifyClientUpdateRequired, ConflictResolution);

// The player's typed settings. Those written through the cloud operations are mirrored in the cloud document. Saving
// and synchronising wait for frames on which the subclass allows them, and what comes down from the cloud waits until
// the game asks for it, so that nothing changes under a run.
class UserBase : public SingletonComponent<UserBase> {
    TYPE(UserBase, SingletonComponent<UserBase>);

public:
    // By its declaration: a setting reads as its default while it is absent or damaged, and a write to one that the
    // cloud keeps goes to the cloud document too.
    template <class T>
    T Get(const Setting<T>& setting) const
    {
        return Find(setting).value_or(setting.Default());
    }
    // Nothing while it is absent or damaged.
    template <class T>
    std::optional<T> Find(const Setting<T>& setting) const
    {
        return Stored<T>(setting.m_Key);
    }
    // A number is written with exactly its declared type, which is the type that it is stored as.
    template <class T, class V>
    void Set(const Setting<T>& setting, const V& value)
    {
        static_assert(std::is_same_v<V, T> || (std::is_same_v<T, std::string> && std::is_convertible_v<V, T>),
                      "a setting is written with its declared type");
        const SettingValue stored = T(value);
        if (setting.m_Kept == Kept::Cloud)
            SetSettingCloud(setting.m_Key, stored);
        else
            SetSetting(setting.m_Key, stored);
    }
    // On this device alone, also for a setting that the cloud keeps.
    template <class T, class V>
    void SetOnDevice(const Setting<T>& setting, const V& value)
    {
        static_assert(std::is_same_v<V, T> || (std::is_same_v<T, std::string> && std::is_convertible_v<V, T>),
                      "a setting is written with its declared type");
        SetSetting(setting.m_Key, SettingValue(T(value)));
    }
    // They return the new value. A decrement that would go below 0 returns -1 and writes nothing.
    int Increment(const Setting<int>& setting, int delta = 1);
    int Decrement(const Setting<int>& setting, int delta = 1);
    template <class T>
    bool Has(const Setting<T>& setting) const
    {
        return HasKey(setting.m_Key);
    }
    template <class T>
    void Delete(const Setting<T>& setting)
    {
        DeleteKey(setting.m_Key);
    }
    template <class T>
    bool IsInCloudDocument(const Setting<T>& setting) const
    {
        return IsKeyInCloudDocument(setting.m_Key);
    }

    // By key, for the stores that libraries keep their own keys in. A setting is read with the type that it was written
    // with. One that is absent or damaged gives false, and sets `value` to 0, false or the empty text; an int64_t to
    // -1.
    bool GetSetting(std::string_view key, int& value) const;
    bool GetSetting(std::string_view key, int64_t& value) const;
    bool GetSetting(std::string_view key, bool& value) const;
    bool GetSetting(std::string_view key, float& value) const;
    bool GetSetting(std::string_view key, double& value) const;
    bool GetSetting(std::string_view key, std::string& value) const;
    bool HasKey(std::string_view key) const;

    // The same reads, as expressions.
    int GetInt(std::string_view key, int fallback = 0) const;
    int64_t GetLong(std::string_view key, int64_t fallback = -1) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // On this device only.
    void SetSetting(std::string_view key, const SettingValue& value);
    // On this device and in the cloud document.
    void SetSettingCloud(std::string_view key, const SettingValue& value);
    // In the cloud document only. It is refused while an adopted download waits to replace the settings.
    void SetCloudDocumentValue(std::string_view key, const SettingValue& value);
    // Copies those of the settings that exist into the cloud document.
    void ForceSettingCloud(std::span<const CloudPref> prefs);
    bool IsKeyInCloudDocument(std::string_view key) const;

    // They return the new value. A sum stops at the ends of int instead of wrapping round. A decrement that would go
    // below 0, or by a negative delta, returns -1 and writes nothing.
    int IncrementSetting(std::string_view key, int delta = 1);
    int DecrementSetting(std::string_view key, int delta = 1);
    virtual int IncrementSettingCloud(std::string_view key, int delta = 1);
    virtual int DecrementSettingCloud(std::string_view key, int delta = 1);

    // The cloud document keeps its values, and a later download brings them back.
    void DeleteKey(std::string_view key);
    void DeleteKeyAll();

    // Saves what has changed and starts a synchronisation that is due. It runs unforced at the end of every frame.
    virtual void TrySaveChanges(bool force = false);
    virtual bool IsSavingEnabled() const = 0;
    // Whether the settings were wiped at this start, because they belonged to the other kind of server.
    bool ServerTypeHasChanged() const { return m_ServerTypeHasChanged; }

    // With validation on, a write that does not fit its key's declaration logs an error, and goes ahead.
    bool CloudKeyValidationEnabled() const { return m_ValidateCloudKeys.has_value(); }
    void AddCloudKeyValidation(const CloudPref& pref);

    virtual void TryCloudSync();
    // While a cloud action is required, it starts nothing and answers false at once.
    void CloudSync(SyncCallback callback = {});
    void CloudSyncForce(SyncCallback callback = {}) { CloudSync(std::move(callback)); }

    eCloudActionRequired CloudActionRequired() const { return m_CloudActionRequired; }
    // The game's answers to ProcessDownloadedDataPending, DownloadedDataReady and NotifyClientUpdateRequired.
    void ProcessDownloadedData();
    void ApplyDownloadedData();
    void Cloud_OnRequireUpdateNotified();
    // Copies the cloud document over the settings. False when it holds nothing.
    bool SaveFromCloud();

    // An account switch takes the document's manager away, and hands in one that it has synchronised.
    Shared<CloudDocumentManager> CreateCloudDocumentManager() const;
    void InitialiseCloud(Shared<CloudDocumentManager> manager);
    void DeinitialiseCloud();

    // "RGBA(255, 128, 0, 255)". Reading takes no alpha from the text: that byte is 1.
    static std::string ColorToString(Color32 color);
    static Color32 StringToColor(std::string_view text);

    // The profile's own log. Each line begins with "[User] ".
    void Log(std::string_view text) const { Write(LogType::Log, text); }
    void LogWarning(std::string_view text) const { Write(LogType::Warning, text); }
    void LogError(std::string_view text) const { Write(LogType::Error, text); }
    void AssertLog(bool condition, std::string_view text) const;

protected:
    class CloudStorageAdapter;

    // For the subclass's OnCreated. Without a list, validation is off. It starts the first synchronisation.
    void Initialise(Shared<LogHandler> logger, Shared<IPrefsAdaptor> prefs,
                    const std::optional<std::vector<CloudPref>>& validationList);

    virtual int LocalDataStructureVersion() const = 0;
    virtual int CloudDataStructureVersion() const = 0;
    // In seconds.
    virtual float CloudSyncPeriod() const = 0;

    virtual void OnLoadedNewLocalDataStructureVersion(int previousVersion) = 0;
    virtual void OnLoadedFreshInstall() = 0;
    virtual void Cloud_OnDataDownloaded() = 0;
    virtual void Cloud_OnConflictOccurred(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                          AcceptDocument accept) = 0;
    virtual void Cloud_OnClientUpgradeRequired() = 0;
    virtual void Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store) = 0;
    virtual void Cloud_OnSynchronisationError(const Shared<TessNetError>& error) = 0;
    // What is wrong with a value of the cloud's document, or nothing when a player could have it. A value that fails
    // is left out of what the server sent, before the conflict screen shows it or the settings take it.
    virtual std::string CloudValueProblem(std::string_view /*key*/, const SettingValue& /*value*/) const { return {}; }

    void OnLateFrame() override;
    void OnDestroyed() override;

private:
    template <class T>
    std::optional<T> Stored(std::string_view key) const;
    std::optional<SettingValue> Stored(const CloudPref& pref) const;
    void WriteLocally(std::string_view key, const SettingValue& value);
    const CloudPref* FindDeclaration(std::string_view key) const;
    void CloudPrefSanity(std::string_view key, const SettingValue& value, bool expectCloud) const;
    void Write(LogType type, std::string_view text) const;

    void WipeIfServerChanged(const std::string& serverType);
    void FinishInterruptedDownload();
    void MigrateLocalData();
    void StageCloudDocument();

    void SetCloudActionRequired(eCloudActionRequired action);
    void Cloud_OnSynchronisationPaused(ResumeSynchronisation resume);
    void Cloud_OnConflictOccurredInternal(const Shared<CloudDocument>& local, const Shared<CloudDocument>& remote,
                                          AcceptDocument accept);
    void Cloud_OnSynchronisationCompleteInternal(bool hasChanges);
    void Cloud_OnDataRequiresUpgradeInternal(int savedVersion, CloudContent content, StoreUpgradedContent store);
    void Cloud_OnSynchronisationErrorInternal(const Shared<TessNetError>& error);
    void RequireClientUpdate();

    bool m_LocalSavePending = false;
    bool m_CloudSavePending = false;
    bool m_ServerTypeHasChanged = false;
    Shared<IPrefsAdaptor> m_PrefsAdaptor;
    Shared<LogHandler> m_Logger;
    std::optional<std::vector<CloudPref>> m_ValidateCloudKeys;
    mutable std::vector<std::string> m_ReportedDamage;

    eCloudActionRequired m_CloudActionRequired = eCloudActionRequired::None;
    double lastSyncTime = 0;  // the real time at which one was last asked for; 0 before the first
    Shared<CloudDocumentManager> m_CloudDocumentManager;
    ResumeSynchronisation m_ResumeSynchronisationFunc;
};

}  // namespace grumm
