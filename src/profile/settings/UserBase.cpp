/*
 * Keeps typed settings in a device store and mirrors the cloud ones into a cloud document. Typed
 * reads end in Stored, which tells an absent or damaged value from a real one. Writes end in
 * WriteLocally, which marks the store as changed, and the cloud variants hand the value to
 * SetCloudDocumentValue too. TrySaveChanges later turns that mark into one save and starts a
 * synchronisation that is due. Initialise has to come before any write, since it supplies the
 * store, and its own steps depend on their order.
 */
#include "profile/settings/UserBase.h"

#include "TessNet/client/TessNetterManager.h"
#include "base/prefs/IPrefsAdaptor.h"
#include "engine/core/Find.h"
#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"
#include "profile/settings/CloudDocumentManager.h"
#include "profile/settings/SettingKeys.h"

namespace grumm {

DESCRIBE(UserBase)
{
    // After the console, and before whatever reads a setting as it is created.
    ORDER(-5000);
}

namespace {

using DataType = CloudPref::DataType;

// The generic overload takes the alternatives that have no type of their own here, so they count
// as Unsupported.
DataType TypeOf(const SettingValue& value)
{
    return std::visit(TessNetClient::Overloaded{
                          [](int) { return DataType::Int32; },
                          [](int64_t) { return DataType::Int64; },
                          [](bool) { return DataType::Boolean; },
                          [](float) { return DataType::Single; },
                          [](double) { return DataType::Double; },
                          [](const std::string&) { return DataType::String; },
                          [](const auto&) { return DataType::Unsupported; },
                      },
                      value);
}

// An adaptor answers with the fallback for what it cannot read, so two different fallbacks give that away.
template <class T>
std::optional<T> ReadIntact(IPrefsAdaptor& prefs, std::string_view key)
{
    // For an int, a stored 7 comes back from the first read. A stored 0 equals the first fallback,
    // but the second read, with fallback 1, gives 0 again, so it is real. A damaged entry gives 0
    // and then 1, and counts as nothing.
    T value = prefs.Read(key, T{});
    if (value == T{} && prefs.Read(key, T{1}) != T{})
        return std::nullopt;
    return value;
}

// `value` is written even when nothing was found, so the caller's old content does not survive.
// Moving out of `found` leaves the optional engaged, so has_value() still answers correctly
// afterwards.
template <class T>
bool HandOver(std::optional<T> found, T& value, T absent = {})
{
    value = found ? std::move(*found) : absent;
    return found.has_value();
}

// A count stops at the ends of its type rather than wrap round to the other sign.
int SaturatingSum(int64_t a, int64_t b)
{
    // The parameters have 64 bits so that two ints cannot overflow before the clamp: 2147483647 +
    // 5 is 2147483652 here and comes back as 2147483647.
    return static_cast<int>(
        std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// What is left after taking `delta` away, or nothing when that would go below 0. A decrement never adds.
std::optional<int> Remainder(int value, int delta)
{
    // Taking 5 from 5 leaves 0; taking 5 from 3 gives nothing. Past this test 0 <= delta <= value
    // holds, so the subtraction cannot overflow.
    if (delta < 0 || value < delta)
        return std::nullopt;
    return value - delta;
}

void LogCloudDeletion()
{
    Log::Error("[User] Deleting cloud data is not implemented: the cloud document keeps its values.");
}

}  // namespace

void UserBase::Initialise(Shared<LogHandler> logger, Shared<IPrefsAdaptor> prefs,
                          const std::optional<std::vector<CloudPref>>& validationList)
{
    m_Logger = std::move(logger);
    m_PrefsAdaptor = std::move(prefs);
    Prefs::Saving().Subscribe(this, &UserBase::StageCloudDocument);
    if (validationList) {
        // With validation on, the server's name is declared from the start, so a list that holds
        // that key as well gets the duplicate error and this entry stays.
        m_ValidateCloudKeys = {{CloudPref(keys::kPreviousServer)}};
        for (const CloudPref& pref : *validationList)
            AddCloudKeyValidation(pref);
    }

    // The document's local state lives in the same store as the settings, so the wipe comes before
    // a manager is created over it. The current server is recorded only after it has been compared
    // with the saved one.
    const std::string serverType = TessNetterManager::Instance()->ServerType();
    WipeIfServerChanged(serverType);
    InitialiseCloud(CreateCloudDocumentManager());
    CloudSyncForce();
    // Needs the manager from InitialiseCloud, and comes before MigrateLocalData so that the
    // subclass's hooks see the values that were still waiting to be copied.
    FinishInterruptedDownload();
    Set(keys::kPreviousServer, serverType);
    MigrateLocalData();
    // Forced, because IsSavingEnabled may refuse at this point and the steps above have left
    // unsaved writes.
    TrySaveChanges(true);
}

void UserBase::WipeIfServerChanged(const std::string& serverType)
{
    // A damaged name is no reason to throw the player's progress away.
    const std::string previous = Get(keys::kPreviousServer);
    // A saved "Live" with the client now on "Dev" wipes the store. Equal names, or a saved text
    // other than these two, leave it alone.
    m_ServerTypeHasChanged = previous != serverType && (previous == "Dev" || previous == "Live");
    if (!m_ServerTypeHasChanged)
        return;
    Log::Info(Format("Detected server change! Deleted local data. Saved Data is from:{0} But client is currently "
                     "pointing to :{1}",
                     previous, serverType));
    m_PrefsAdaptor->DeleteAll();
}

void UserBase::MigrateLocalData()
{
    // A wiped or damaged version counts as a fresh install too. The other hook runs on any
    // difference, so it can meet a higher stored number as well as a lower one. The version is
    // written after the hook, so a start that ends inside it runs it again next time.
    if (const std::optional<int> stored = Find(keys::kAccountVersion); !stored)
        OnLoadedFreshInstall();
    else if (*stored != LocalDataStructureVersion())
        OnLoadedNewLocalDataStructureVersion(*stored);
    Set(keys::kAccountVersion, LocalDataStructureVersion());
}

// An absent key gives nothing silently, while a damaged one is warned about once per key, or a
// setting read on every frame would flood the log. The body is visible in this file alone, so a
// further type needs its own instantiation at the end of it.
template <class T>
std::optional<T> UserBase::Stored(std::string_view key) const
{
    if (!HasKey(key))
        return std::nullopt;
    std::optional<T> value = ReadIntact<T>(*m_PrefsAdaptor, key);
    if (!value && std::ranges::find(m_ReportedDamage, key) == m_ReportedDamage.end()) {
        m_ReportedDamage.emplace_back(key);
        LogWarning(Format("The setting {0} does not read as {1}. Using its default.", key, TypeOf(T{})));
    }
    return value;
}

std::optional<SettingValue> UserBase::Stored(const CloudPref& pref) const
{
    // The typed result converts to an optional SettingValue, and an empty one stays empty. A type
    // without a case, such as Single or Double, is logged and gives nothing.
    switch (pref.m_DataType) {
    case DataType::Int32: return Stored<int>(pref.m_Key);
    case DataType::String: return Stored<std::string>(pref.m_Key);
    case DataType::Boolean: return Stored<bool>(pref.m_Key);
    case DataType::Int64: return Stored<int64_t>(pref.m_Key);
    default:
        LogError(Format("ForceSettingCloud Unexpected type of cloud key:{0} of type:{1}", pref.m_Key, pref.m_DataType));
        return std::nullopt;
    }
}

bool UserBase::HasKey(std::string_view key) const
{
    // Before Initialise there is no store, so a key counts as absent and the reads give their
    // fallbacks.
    return m_PrefsAdaptor && m_PrefsAdaptor->HasKey(key);
}

bool UserBase::GetSetting(std::string_view key, int& value) const
{
    return HandOver(Stored<int>(key), value);
}

int UserBase::GetInt(std::string_view key, int fallback) const
{
    return Stored<int>(key).value_or(fallback);
}

bool UserBase::GetSetting(std::string_view key, int64_t& value) const
{
    return HandOver(Stored<int64_t>(key), value, int64_t{-1});
}

int64_t UserBase::GetLong(std::string_view key, int64_t fallback) const
{
    return Stored<int64_t>(key).value_or(fallback);
}

bool UserBase::GetSetting(std::string_view key, bool& value) const
{
    return HandOver(Stored<bool>(key), value);
}

bool UserBase::GetBool(std::string_view key, bool fallback) const
{
    return Stored<bool>(key).value_or(fallback);
}

bool UserBase::GetSetting(std::string_view key, float& value) const
{
    return HandOver(Stored<float>(key), value);
}

float UserBase::GetFloat(std::string_view key, float fallback) const
{
    return Stored<float>(key).value_or(fallback);
}

bool UserBase::GetSetting(std::string_view key, double& value) const
{
    return HandOver(Stored<double>(key), value);
}

double UserBase::GetDouble(std::string_view key, double fallback) const
{
    return Stored<double>(key).value_or(fallback);
}

bool UserBase::GetSetting(std::string_view key, std::string& value) const
{
    return HandOver(Stored<std::string>(key), value);
}

std::string UserBase::GetString(std::string_view key, std::string_view fallback) const
{
    return Stored<std::string>(key).value_or(std::string(fallback));
}

void UserBase::SetSetting(std::string_view key, const SettingValue& value)
{
    CloudPrefSanity(key, value, false);
    WriteLocally(key, value);
}

void UserBase::SetSettingCloud(std::string_view key, const SettingValue& value)
{
    // The device takes the value even when SetCloudDocumentValue refuses it or there is no
    // manager. That call also checks the declaration, so there is no check here.
    WriteLocally(key, value);
    SetCloudDocumentValue(key, value);
}

void UserBase::WriteLocally(std::string_view key, const SettingValue& value)
{
    m_LocalSavePending = true;
    // Each alternative goes to the setter of its own type, because ReadIntact later reads with
    // exactly that type.
    IPrefsAdaptor& prefs = *m_PrefsAdaptor;
    std::visit(TessNetClient::Overloaded{
                   [&](int number) { prefs.SetInt(key, number); },
                   [&](int64_t number) { prefs.SetLong(key, number); },
                   [&](bool flag) { prefs.SetBool(key, flag); },
                   [&](float number) { prefs.SetFloat(key, number); },
                   [&](double number) { prefs.SetDouble(key, number); },
                   [&](const std::string& text) { prefs.SetString(key, text); },
                   [](const auto& other) {
                       Log::Error("[UserBase] Unsupported type for SetSetting(object overload): " +
                                  NameOf(typeid(other)));
                   },
               },
               value);
}

void UserBase::ForceSettingCloud(std::span<const CloudPref> prefs)
{
    for (const CloudPref& pref : prefs) {
        // An absent or damaged setting is skipped, so the cloud document keeps what it has for
        // that key.
        if (const std::optional<SettingValue> value = Stored(pref))
            SetCloudDocumentValue(pref.m_Key, *value);
    }
}

int UserBase::IncrementSetting(std::string_view key, int delta)
{
    // An absent or damaged count starts from 0, so incrementing it by 3 stores 3.
    const int sum = SaturatingSum(GetInt(key), delta);
    SetSetting(key, sum);
    return sum;
}

int UserBase::IncrementSettingCloud(std::string_view key, int delta)
{
    const int sum = SaturatingSum(GetInt(key), delta);
    SetSettingCloud(key, sum);
    return sum;
}

int UserBase::DecrementSetting(std::string_view key, int delta)
{
    // An absent count reads as 0, so taking 1 from it returns -1 and the key stays absent.
    const std::optional<int> rest = Remainder(GetInt(key), delta);
    if (!rest)
        return -1;
    SetSetting(key, *rest);
    return *rest;
}

int UserBase::DecrementSettingCloud(std::string_view key, int delta)
{
    const std::optional<int> rest = Remainder(GetInt(key), delta);
    if (!rest)
        return -1;
    SetSettingCloud(key, *rest);
    return *rest;
}

int UserBase::Increment(const Setting<int>& setting, int delta)
{
    // The cloud variants are virtual, so a subclass's override also sees the changes made through
    // a Setting.
    return setting.m_Kept == Kept::Cloud ? IncrementSettingCloud(setting.m_Key, delta)
                                         : IncrementSetting(setting.m_Key, delta);
}

int UserBase::Decrement(const Setting<int>& setting, int delta)
{
    return setting.m_Kept == Kept::Cloud ? DecrementSettingCloud(setting.m_Key, delta)
                                         : DecrementSetting(setting.m_Key, delta);
}

void UserBase::DeleteKey(std::string_view key)
{
    m_LocalSavePending = true;
    m_PrefsAdaptor->DeleteKey(key);
    // FindDeclaration finds nothing while validation is off, so this message appears only with
    // validation on.
    if (FindDeclaration(key))
        LogCloudDeletion();
}

void UserBase::DeleteKeyAll()
{
    m_LocalSavePending = true;
    // This also removes what CloudStorageAdapter keeps in the store, and the mark of an unapplied
    // download.
    m_PrefsAdaptor->DeleteAll();
    LogCloudDeletion();
}

void UserBase::TrySaveChanges(bool force)
{
    if (!force && !IsSavingEnabled())
        return;
    // The mark is cleared before Save, so a write made while Save runs sets it again and gets a
    // save of its own.
    if (std::exchange(m_LocalSavePending, false))
        m_PrefsAdaptor->Save();
    // Called even when nothing was saved, since a synchronisation can be due by time alone.
    TryCloudSync();
}

// Whoever saves the device store saves the settings, and the cloud document must not fall behind them.
void UserBase::StageCloudDocument()
{
    if (m_CloudDocumentManager)
        m_CloudDocumentManager->StageChanges();
}

void UserBase::OnLateFrame()
{
    if (m_PrefsAdaptor)
        TrySaveChanges(false);
}

void UserBase::OnDestroyed()
{
    StageCloudDocument();
}

void UserBase::AddCloudKeyValidation(const CloudPref& pref)
{
    // The first declaration of a key wins. With validation off, the new one is dropped silently.
    if (FindDeclaration(pref.m_Key))
        Log::Error("[User] Did not expect duplicate key:" + pref.m_Key);
    else if (m_ValidateCloudKeys)
        m_ValidateCloudKeys->push_back(pref);
}

const CloudPref* UserBase::FindDeclaration(std::string_view key) const
{
    if (!m_ValidateCloudKeys)
        return nullptr;
    // The pointer leads into the vector, which AddCloudKeyValidation can reallocate, so it must
    // not be kept.
    return FindOrNull(*m_ValidateCloudKeys, key, &CloudPref::m_Key);
}

void UserBase::CloudPrefSanity(std::string_view key, const SettingValue& value, bool expectCloud) const
{
    if (!m_ValidateCloudKeys)
        return;
    const CloudPref* declared = FindDeclaration(key);
    // One write logs at most one error, and a wrong type comes first: an int64_t written to an
    // Int32 key through the non-cloud function is reported for its type only.
    if (declared && declared->m_DataType != TypeOf(value))
        LogError(Format("CloudPrefSanity Type Does not match. Key: {0} Expected Type: {1} Found type: {2}", key,
                        declared->m_DataType, TypeOf(value)));
    else if (declared && !expectCloud)
        LogError(Format("CloudPrefSanity using non-cloud function for cloud key: {0}", key));
    else if (!declared && expectCloud)
        LogError(Format("CloudPrefSanity using cloud function for non-cloud key: {0}", key));
}

std::string UserBase::ColorToString(Color32 color)
{
    return fmt::format("RGBA({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

Color32 UserBase::StringToColor(std::string_view text)
{
    // "RGBA(255, 128, 0, 255)" is stripped to "255, 128, 0, 255" and split at the commas, and the
    // first three parts become the channels. With fewer than three parts at() throws. The cast
    // keeps the low 8 bits, so 300 becomes 44.
    const std::vector<std::string> parts = Split(Replace(Replace(text, "RGBA(", ""), ")", ""), ',');
    const auto channel = [&](size_t index) { return static_cast<uint8_t>(ParseInt(parts.at(index)).value()); };
    return {channel(0), channel(1), channel(2), 1};
}

void UserBase::AssertLog(bool condition, std::string_view text) const
{
    if (!condition)
        Write(LogType::Assert, text);
}

void UserBase::Write(LogType type, std::string_view text) const
{
    // The text goes in as an argument and not as the format, so braces inside it are not taken for
    // placeholders.
    const FormatArgument argument(text);
    if (m_Logger)
        m_Logger->LogFormat(type, &GetObject(), "[User] {0}", {&argument, 1});
    else
        Log::Error("[User] There is no logger: Initialise was not called.", this);
}

// The typed reads of the header take these.
template std::optional<int> UserBase::Stored(std::string_view) const;
template std::optional<int64_t> UserBase::Stored(std::string_view) const;
template std::optional<bool> UserBase::Stored(std::string_view) const;
template std::optional<float> UserBase::Stored(std::string_view) const;
template std::optional<double> UserBase::Stored(std::string_view) const;
template std::optional<std::string> UserBase::Stored(std::string_view) const;

}  // namespace grumm
