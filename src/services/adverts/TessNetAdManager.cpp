/*
 * Turns a JSON priority list into advert sectors and plug-ins, and carries a shown advert through
 * to a single result. Init stores version, tier and sender, then asks for the list; a newer reply,
 * the stored copy and the shipped copy all end in _HandlePrioritySetting, which rebuilds
 * m_Sectors, adds missing plug-ins and runs the daily reset. OnPluginCreated needs a handler
 * before a list is handled, or no plug-in is made. showAd leaves its pending result in
 * s_ActiveCallback, where a later resume finds it and fails an advert that stays silent. Counts
 * and stamps live in the player's settings, keyed by sector name.
 */
#include "services/adverts/TessNetAdManager.h"

#include "TessNet/caches/CacheManager.h"
#include "TessNet/client/BasicTessNetter.h"
#include "TessNet/wire/AdPriority/AdPriority.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/WebRequest.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/QWMediationProvider.h"

#include <charconv>

namespace grumm {

using namespace TessNetClient::AdPriority::AdPriority;

namespace {

// Made while the cause is being handled, it takes that as its inner fault.
struct NullReferenceException : std::runtime_error, std::nested_exception {
    using std::runtime_error::runtime_error;
};

// Used twice: sent with the request for the list, and as the key of this platform's entry in the
// shipped file.
constexpr std::string_view kPlatformCode = "GooglePlay";
// Frame ends that an advert may still use after a resume before it is failed. The log text in
// _FallbackToFailedAdvert spells out the 3, so change both together.
constexpr int kFallbackFrames = 3;

std::string _GetPlatformCode()
{
    return std::string(kPlatformCode);
}

// Cooldown and first-start stamps are stored in these ticks and later subtracted from a fresh
// reading, so both sides have to come from here.
int64_t NowTicks()
{
    return DateTime::Now().Ticks();
}

int TodayOfYear()
{
    return DateTime::Now().DayOfYear();
}

// Dereferences the instance untested, so a user has to exist by the time of the call. The result
// handler in showAd, which may run late, tests User::Instance() first.
User& Settings()
{
    return *User::Instance();
}

// Without trimming, as the lists are written; an empty text is one empty piece.
bool IsListed(std::string_view list, std::string_view value, std::string_view comparing)
{
    for (const std::string& piece : Split(list, ",")) {
        TessNetAdManager::DebugLog(std::string(comparing) + std::string(value) + ") against blacklist(" + piece + ")");
        if (EqualsIgnoreCase(piece, value))
            return true;
    }
    return false;
}

// The whole text has to be one int: "12" gives 12, while "12b", " 12", an empty text and a number
// too large for int give nothing.
std::optional<int> ParseComponent(std::string_view text)
{
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Takes an enumerator's name or its number. The number is held between 0 and OfferWall, so that
// the cast cannot yield a value outside that range.
std::optional<QWAdSector::AdType> TypeNamed(std::string_view text)
{
    if (const auto named = ParseEnum<QWAdSector::AdType>(text))
        return named;
    const std::optional<int> number = ParseComponent(text);
    if (number && *number >= 0 && *number <= int(QWAdSector::AdType::OfferWall))
        return QWAdSector::AdType(*number);
    return std::nullopt;
}

}  // namespace

DESCRIBE(TessNetAdManager) {}

Ref<TessNetAdManager> TessNetAdManager::CreateInstance(LoggingMode logMode)
{
    // A later call gets the existing instance, and its logMode is ignored.
    if (*s_Instance) {
        DebugLog("TessNetAdManager Instance already exists.");
        return *s_Instance;
    }
    *s_LogMode = logMode;
    DebugLog("Creating TessNetAdManager Instance with log mode set to: " + std::string(EnumName(logMode)));
    Ref<TessNetAdManager> manager = World::FindComponent<TessNetAdManager>();
    if (!manager)
        manager = SceneObject::Create("TessNetAdManager")->AddComponent<TessNetAdManager>();
    manager->GetObject().KeepOnLoad();
    *s_Instance = manager;
    return manager;
}

void TessNetAdManager::OnCreated()
{
    m_Transform = GetTransform();
    // The first component to wake claims the slot; a second one leaves it alone. OnDestroyed
    // mirrors this, so the end of a duplicate does not clear the instance in use.
    if (!*s_Instance)
        *s_Instance = this;
}

void TessNetAdManager::OnDestroyed()
{
    if (s_Instance->Get() == this)
        *s_Instance = nullptr;
}

void TessNetAdManager::Init(const Ref<BasicTessNetter>& sender, std::string appVersion, int tier)
{
    // Tested before anything is stored, so a rejected tier leaves the earlier version, tier and
    // sender in force.
    if (tier < 1)
        throw std::out_of_range("Invalid tier setting, must be non-zero possitive integer.");
    DebugLog(Format("TessNetAdManager.Init() called with app version: {0} and tier setting: {1}", appVersion, tier));
    *m_AppVersion = std::move(appVersion);
    *m_TierSetting = tier;
    *m_TessNet = sender;
    // The null sender has already been stored by now. No list is loaded here, but a later resume
    // can still reach GetOrLoadPriorityList, which then takes the cached path.
    if (!sender) {
        DebugLogError("Unable to initialize TessNetAdManager without a valid TessNetter provided.");
        return;
    }
    DebugLog("Initialising TessNetAdManager.");
    GetOrLoadPriorityList();
}

void TessNetAdManager::GetOrLoadPriorityList()
{
    DebugLogWarning("GetOrLoadPriorityList() called.");
    if (!IsInternetReachable() || !*m_TessNet) {
        DebugLogWarning("No connection, going straight to load cached priority list.");
        _LoadCachedPriorityList();
        return;
    }
    auto request = std::make_shared<GetAdPriority>(_GetPlatformCode());
    request->DataVersion = Settings().Get(keys::kAdvertPrioritiesVersion);
    DebugLog(Format("Request lists client data version as: {0}", request->DataVersion));
    // The version is captured by value with the callback, so the reply is compared with what was
    // asked for even if the stored version changes in the meantime.
    const int requested = request->DataVersion;
    request->tessnetRequestCompleteCallback = [self = Ref(this), requested](TessNetRequest& answered) {
        if (self)
            self->OnPriorityReply(answered, requested);
    };
    BasicTessNetter::Options options;
    options.networkErrorAsTessNetError = true;
    (*m_TessNet)->Send(request, options);
}

// Only a reply whose version differs from the requested one is handled and stored. An error, a
// missing reply and an equal version all go on to the cached list, so sectors get built even when
// the server has nothing new. The test is for difference, not for a higher number: with 7
// requested, a reply of 6 is taken too.
void TessNetAdManager::OnPriorityReply(TessNetRequest& request, int requestedVersion)
{
    const auto reply = request.ResponseAs<GetAdPriorityResponse>();
    if (request.tessnetError) {
        DebugLogWarning("TessNetError: " + std::string(request.tessnetError->message));
    } else if (reply && reply->DataVersion != requestedVersion) {
        DebugLogWarning("Tessnet response acquired, casting response and processing.");
        _HandlePrioritySetting(reply.get(), true);
        return;
    } else if (reply) {
        DebugLogWarning("Tessnet response indicates local data is up to date, reverting to cached priority data.");
    } else {
        DebugLogWarning("Failed to return PriorityResponse object.");
    }
    _LoadCachedPriorityList();
}

std::string TessNetAdManager::ShippedPriorityList()
{
    // The file is read once per manager. A missing file is remembered as an empty text, so it is
    // not looked for again.
    if (!m_PreCachedPriorityList) {
        const Ref<TextAsset> file = CacheManager::LoadCachedTextAsset(PRECACHE_FILE);
        m_PreCachedPriorityList = file ? file->Text() : std::string();
    }
    const Json shipped = Json::Parse(*m_PreCachedPriorityList).value_or(Json());
    // The entry under the platform code is a string that itself holds the list's JSON, which is
    // why the caller parses the returned text a second time. Any other shape gives an empty text.
    const Json* list = shipped.IsObject() ? shipped.Find(kPlatformCode) : nullptr;
    return list && list->IsString() ? list->AsString() : std::string();
}

void TessNetAdManager::_LoadCachedPriorityList()
{
    DebugLog("Loading local cached priority list.");
    std::string text = Settings().Get(keys::kAdvertPriorities);
    if (text.empty())
        text = ShippedPriorityList();
    if (text.empty()) {
        DebugLogError("Failed to load local cached priority list.");
        return;
    }
    GetAdPriorityResponse reply;
    // A text that is no JSON object and a runtime_error from Deserialise end alike: the fault is
    // logged and the sectors already in use stay. Exceptions of other kinds pass through to the
    // caller.
    try {
        const std::optional<Json> json = Json::Parse(text);
        if (!json || !json->IsObject())
            throw std::runtime_error("The stored priority list is no JSON object.");
        reply.Deserialise(*json);
    } catch (const std::runtime_error&) {
        Log::Exception(NullReferenceException("TessNetAdmanager failed to de-serialize stored priority cache"));
        return;
    }
    // With false the settings keep their own copy of the list, so shipped text is not written
    // there. Its DataVersion is still stored if it is not negative, and the next request then
    // sends it.
    _HandlePrioritySetting(&reply, false);
}

void TessNetAdManager::_HandlePrioritySetting(const AdPriorityResponse* reply, bool overwriteCache)
{
    if (!reply)
        return;
    // Both lists are tested before the first write, so an unusable reply changes neither the
    // settings nor the current sectors. Absent is not the same as empty: an empty sector list
    // passes and leaves the manager with no sectors.
    for (const auto& [absent, complaint] :
         {std::pair(reply->Sectors.IsAbsent(), "Priority response contains no sector list, reads as null."),
          std::pair(reply->AllProviders.IsAbsent(),
                    "Priority response contains no AllProviders list, reads as null.")}) {
        if (absent) {
            DebugLogError(complaint);
            DebugLogError("Priority response:\n" + reply->Serialise());
            return;
        }
    }
    DebugLog("Processing priority settings.");
    if (overwriteCache)
        Settings().Set(keys::kAdvertPriorities, reply->Serialise());
    if (reply->DataVersion >= 0)
        Settings().Set(keys::kAdvertPrioritiesVersion, int32_t{reply->DataVersion});

    // An empty text splits into one empty piece, so handlers have to expect an empty flag.
    const std::vector<std::string> flags = Split(reply->AdFlags, ",");
    if (OnProcessServerFlags->HasHandlers())
        OnProcessServerFlags->Raise(flags);

    // Sectors are built afresh, so those missing from the new list are gone and pointers from an
    // earlier FindSector no longer hold. m_Providers is not cleared: a plug-in, once made, serves
    // later lists too.
    m_Sectors.emplace();
    m_Sectors->reserve(reply->Sectors.size());
    m_ProviderTiers->clear();
    for (const std::string& provider : reply->AllProviders)
        m_ProviderTiers->try_emplace(provider, reply->GetProviderTier(provider));  // the first of a repeat holds

    // A sector dropped here gives no tags and makes no plug-in, so a stored list that holds one still works.
    std::vector<Shared<AdSector>> kept;
    for (const Shared<AdSector>& sector : reply->Sectors) {
        if (!sector)
            continue;
        DebugLog("Processing Sector: " + std::string(sector->Name));
        if (!_SectorValidForUse(*sector))
            continue;
        // Names are compared without case because m_Sectors is keyed by the lowered name: "Banner"
        // and "BANNER" would claim the same key.
        const auto repeated = std::ranges::find_if(
            kept, [&](const Shared<AdSector>& other) { return EqualsIgnoreCase(other->Name, sector->Name); });
        if (repeated != kept.end()) {
            DebugLogWarning("Sector '" + std::string(sector->Name) +
                            "' repeats the name of another; the first is used.");
            continue;
        }
        kept.push_back(sector);
    }
    // Tags are gathered from all kept sectors before the first plug-in is made. _InitProvider
    // makes a plug-in once and skips it afterwards, so tags collected sector by sector would miss
    // those of later sectors.
    const TagMap tags = ConstructTagDictionary(kept);
    for (const Shared<AdSector>& sector : kept) {
        const std::string& name = sector->Name;
        DebugLog("Sector'" + name + "' has passed validation checks.");
        std::vector<std::string> providers(sector->_providers.begin(), sector->_providers.end());
        _InitSectorProviders(*sector, tags);
        // True only while no plug-in exists at all, from this or an earlier list. The sector is
        // then retried with the mediation provider as its sole one, on a copy, so the reply's own
        // sector stays unchanged. The retry passes the same tier and handler checks.
        if (m_Providers.empty()) {
            AdSector mediated = *sector;
            mediated._providers = {QWMediationProvider::kProviderName};
            providers = {std::string(QWMediationProvider::kProviderName)};
            _InitSectorProviders(mediated, tags);
        }
        DebugLog("Meta data reads sector type as " + std::string(sector->metaData->sectorType));
        // The dereference relies on _SectorValidForUse, which has dropped sectors whose type
        // TypeNamed cannot read.
        const QWAdSector::AdType type = *TypeNamed(sector->metaData->sectorType);
        auto created = std::make_shared<const QWAdSector>(name, type, providers, m_Providers, sector->metaData);
        m_Sectors->emplace(ToLower(name), created);
        DebugLog(Format("Created Sector '{0}' of type '{1}' and provider count '{2}'", name, EnumName(type),
                        m_Providers.size()));
        if (LogMode() == LoggingMode::Verbose) {
            std::string listed;
            for (const std::string& provider : providers)
                listed += provider + ", ";
            DebugLog(Format("Created sector for: {0} with providers: \n{1}\nActive plugin count: {2}", name, listed,
                            m_Providers.size()));
        }
    }
    // Comes after the sectors are built, since the reset walks m_Sectors to know whose counts to
    // clear.
    _ResetTimeBasedData();
}

bool TessNetAdManager::_SectorValidForUse(const AdSector& sector) const
{
    const std::string& name = sector.Name;
    const auto fail = [&](std::string_view ending) {
        DebugLog("Sector '" + name + std::string(ending));
        return false;
    };
    // Tested first because the checks below, and later ConstructTagDictionary, read metaData
    // without testing it again.
    if (!sector.metaData) {
        DebugLog("No meta data found for sector '" + name + "' unable to validate");
        return false;
    }
    const AdSectorMetaData& meta = *sector.metaData;
    if (sector._providers.empty())
        return fail("' has no providers.");
    DebugLog("Sector versionBlacklist string = " + std::string(meta.versionBlacklist));
    if (!meta.versionBlacklist.IsAbsent() && IsListed(meta.versionBlacklist, *m_AppVersion, "Comparing appversion ("))
        return fail("' invalid, app version is on the sectors blacklist.");
    // The app version is the second argument, so Lesser means that the app is older than the
    // minimum. With a minimum of "1.5", app "1.4.9" fails at 4 against 5, while "1.5.2" compares
    // as Equal and passes. A pair without comparable numbers also reads as Lesser and fails.
    if (!meta.minVersion.empty() && _CompareVersion(meta.minVersion, *m_AppVersion) == VersionComparison::Lesser)
        return fail("' invalid, version number failed minimum version requirement");
    DebugLog("Meta data device blacklist string: " + std::string(meta.deviceBlacklist));
    if (!meta.deviceBlacklist.IsAbsent() && IsListed(meta.deviceBlacklist, DeviceModel(), "Comparing device model ("))
        return fail("' invalid, device model is on the sectors blacklist.");
    if (!TypeNamed(meta.sectorType))
        return fail("' invalid, its sector type names no kind of advert.");
    // The owner's own check has the last word and sees only sectors that passed the rest. With
    // none set, the sector is accepted.
    return !*m_CustomMetaDataValidationMethod || (*m_CustomMetaDataValidationMethod)(name, meta);
}

// Merges the tags of several sectors per provider, in the order first met and without repeats: "x"
// from one sector and "x", "y" from the next give x, y.
TessNetAdManager::TagMap TessNetAdManager::ConstructTagDictionary(std::span<const Shared<AdSector>> sectors)
{
    TagMap tags;
    for (const Shared<AdSector>& sector : sectors) {
        const auto parsed = sector->metaData->ParsePluginTags();
        if (!parsed)
            continue;
        for (const auto& [provider, tag] : *parsed) {
            std::vector<std::string>& listed = tags[provider];
            if (std::ranges::find(listed, tag) == listed.end()) {
                DebugLog("Found Tag for provider:" + provider + " Tag:" + tag);
                listed.push_back(tag);
            }
        }
    }
    return tags;
}

void TessNetAdManager::_InitSectorProviders(const AdSector& sector, const TagMap& tags)
{
    for (const std::string& name : sector._providers) {
        DebugLog("TNAP - Provider: " + name);
        const auto tier = m_ProviderTiers->find(name);
        // Providers above the tier setting are passed over: with a setting of 2, tier 3 is skipped
        // while 1 and 2 go on. A provider that has no entry in m_ProviderTiers is not held back.
        if (tier != m_ProviderTiers->end() && tier->second > *m_TierSetting) {
            DebugLog("Provider: " + name + " does not meet the tier requirements, will not initialize");
            continue;
        }
        const auto tagged = tags.find(name);
        // The span points into the tag map, which lives only while the list is being handled, so a
        // handler of OnPluginCreated has to copy the tags it wants to keep. A provider without
        // tags still goes on, with an empty span.
        _InitProvider(name, tagged == tags.end() ? std::span<const std::string>() : tagged->second);
    }
}

void TessNetAdManager::_InitProvider(const std::string& name, std::span<const std::string> tags)
{
    DebugLog("TNAP - Init Provider: " + name);
    // Nothing is recorded when there is no handler, so a list handled after one has been added can
    // still create the plug-in.
    if (!OnPluginCreated->HasHandlers()) {
        DebugLogError("Unable to initialize providers unless a callback is supplied for "
                      "TessNetAdManager.OnPluginCreated");
        return;
    }
    const auto existing = std::ranges::find_if(m_Providers, [&](const Ref<IAdProvider>& provider) {
        return provider && EqualsIgnoreCase(provider->getName(), name);
    });
    if (existing != m_Providers.end()) {
        DebugLog("TNAP - Not initialising " + (*existing)->getName() + " as it is already initialised");
        return;
    }
    DebugLog("TNAP - Generating game object for provider: " + name);
    // The mediation provider is the one name that leads to a plug-in; other names end here and add
    // nothing to m_Providers.
    if (!EqualsIgnoreCase(name, QWMediationProvider::kProviderName))
        return;
    DebugLog("TNAP - Provider Created: " + name);
    const Ref<IAdProvider> plugin = QWMediationProvider::GetOrCreate(m_Transform);
    // Handlers run before the plug-in joins m_Providers, so Providers() does not list it yet
    // during the event.
    OnPluginCreated->Raise(plugin, tags);
    m_Providers.push_back(plugin);
}

TessNetAdManager::VersionComparison TessNetAdManager::_CompareVersion(std::string_view a, std::string_view b)
{
    const std::vector<std::string> left = Split(a, ".");
    const std::vector<std::string> right = Split(b, ".");
    bool anyParsed = false;
    // Compares numbers, not text, so 10 ranks above 9. Only positions present in both count, which
    // makes "1.5" and "1.5.2" equal. A position that is no number on either side is skipped: for
    // "1.x.3" and "1.2.4" the 3 and 4 decide, giving Greater.
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        const std::optional<int> x = ParseComponent(left[i]);
        const std::optional<int> y = ParseComponent(right[i]);
        if (!x || !y)
            continue;
        anyParsed = true;
        if (*y != *x)
            return *y < *x ? VersionComparison::Lesser : VersionComparison::Greater;
    }
    // Without a single comparable pair the answer is Lesser, which makes the minimum version check
    // reject the sector.
    return anyParsed ? VersionComparison::Equal : VersionComparison::Lesser;
}

void TessNetAdManager::_ResetTimeBasedData()
{
    User& settings = Settings();
    const int today = TodayOfYear();
    // Any difference counts as a new day, so the step from day 365 to day 1 clears as well. On the
    // very first run there is no stored day and nothing is cleared.
    if (settings.Has(keys::kAdvertsLastInit) && settings.Get(keys::kAdvertsLastInit) != today) {
        if (!m_Sectors) {
            Log::Error("ResetTimeBasedData: Did not expect sectors to be null");
        } else {
            for (const auto& [key, sector] : *m_Sectors) {
                if (!sector) {
                    Log::Error("ResetTimeBasedData: Did not expected null QWAdSector object for: " + key);
                    continue;
                }
                Log::Info("Clearing impression and cooldown data for sector: " + sector->sectorName());
                settings.Set(keys::kAdvertImpressions(sector->sectorName()), 0);
                settings.Set(keys::kAdvertCooldown(sector->sectorName()), int64_t{0});
            }
        }
    }
    settings.Set(keys::kAdvertsLastInit, int32_t{today});
    // Written once and then left alone, because IsWithinGracePeriod measures from this moment.
    if (!settings.Has(keys::kAdvertsFirstInit))
        settings.Set(keys::kAdvertsFirstInit, NowTicks());
}

// The pointer belongs to m_Sectors and lasts until the next list is handled; look the sector up
// again rather than keeping it.
const QWAdSector* TessNetAdManager::FindSector(std::string_view sectorName) const
{
    if (!m_Sectors)
        return nullptr;
    const auto found = m_Sectors->find(ToLower(sectorName));
    return found == m_Sectors->end() ? nullptr : found->second.get();
}

// The cooldown is in seconds: at 30, a result 29 seconds old still blocks and one 30 seconds old
// does not. Zero or less means no cooldown, as does a sector never stamped. showAd does not call
// this, HasReachedImpressionsCap or IsWithinGracePeriod itself, so a caller that wants these
// limits has to ask beforehand.
bool TessNetAdManager::IsCooldownActive(const QWAdSector& sector) const
{
    const auto& meta = sector.metaData();
    if (!meta || meta->impressionsCooldown <= 0)
        return false;
    std::optional<int64_t> stamp;
    try {
        if (stamp = Settings().Find(keys::kAdvertCooldown(sector.sectorName())); !stamp)
            return false;
    } catch (const std::invalid_argument& fault) {
        Log::Error(Format("IsCooldownActive Error checking sector: {0} Exception: {1} \n{2}", sector.sectorName(),
                          fault.what(), DescribeException(fault)));
        return false;
    }
    return NowTicks() - *stamp < int64_t{meta->impressionsCooldown} * TimeSpan::kTicksPerSecond;
}

bool TessNetAdManager::HasReachedImpressionsCap(const QWAdSector& sector) const
{
    const auto& meta = sector.metaData();
    if (!meta || meta->impressionsCap <= 0)
        return false;
    const std::optional<int> count = Settings().Find(keys::kAdvertImpressions(sector.sectorName()));
    // Reaching the cap is enough: with a cap of 3, a count of 2 gives false and 3 gives true.
    return count && *count >= meta->impressionsCap;
}

bool TessNetAdManager::IsWithinGracePeriod(const QWAdSector& sector) const
{
    const auto& meta = sector.metaData();
    if (!meta || meta->gracePeriod <= 0)
        return false;
    const std::optional<int64_t> firstBoot = Settings().Find(keys::kAdvertsFirstInit);
    if (!firstBoot)
        return false;
    // The period is in hours, counted from the first start that _ResetTimeBasedData stored. A
    // period of 24 ends exactly 24 hours later.
    return NowTicks() - *firstBoot < int64_t{meta->gracePeriod} * TimeSpan::kTicksPerHour;
}

void TessNetAdManager::ForceCooldownTrigger(std::string_view sectorName)
{
    // The key is built from the name as given, whereas IsCooldownActive uses the sector's own
    // sectorName(), so pass that spelling.
    Settings().Set(keys::kAdvertCooldown(sectorName), NowTicks());
}

void TessNetAdManager::showAd(std::string_view sectorName, AdvertCallback callback)
{
    const QWAdSector* sector = FindSector(sectorName);
    // This early failure counts no impression, stamps no cooldown and leaves a pending advert's
    // callback untouched.
    if (!sector || !sector->isReady()) {
        if (callback)
            callback(AdvertDisplayResult::Failed);
        return;
    }
    // The shared pointer keeps the sector alive through the calls below, even if one of them leads
    // to a new list and m_Sectors is rebuilt.
    const std::shared_ptr<const QWAdSector> kept = m_Sectors->find(ToLower(sectorName))->second;
    // The fallback and the provider each hold a copy; whichever answers first is the advert's one result.
    auto answered = std::make_shared<bool>(false);
    *s_ActiveCallback = [callback = std::move(callback), name = kept->sectorName(),
                         answered](AdvertDisplayResult result) {
        if (std::exchange(*answered, true))
            return;
        // Cleared before the caller's callback runs: a callback that shows another advert fills
        // s_ActiveCallback again, and clearing it afterwards would wipe out that new entry.
        DebugLog("m_ActiveCallback has been called, nulling m_ActiveCallback to ensure fallback not used.");
        *s_ActiveCallback = nullptr;
        if (callback)
            callback(result);
        // The stamp is set for whatever result arrives, Failed included.
        if (User::Instance())
            Settings().Set(keys::kAdvertCooldown(name), NowTicks());
    };
    *m_IgnoreNextResume = true;
    // By now the callback is in place and the next resume is marked to be ignored, so handlers
    // already see IsAdvertPending() as true.
    OnPresentSector->Raise(*kept);
    // Counted before the outcome is known, so an advert that then fails still uses up one
    // impression.
    Settings().Increment(keys::kAdvertImpressions(kept->sectorName()));
    kept->showAd(*s_ActiveCallback);
}

void TessNetAdManager::handleActiveStateChange(bool paused)
{
    if (paused)
        return;
    _ResetTimeBasedData();
    // The first resume after showAd uses up the flag and skips the refresh, as it is taken for the
    // return from the advert. The resume after that fetches the list again.
    if (std::exchange(*m_IgnoreNextResume, false) == false)
        GetOrLoadPriorityList();
    // A provider may report only after the game is active again, so a pending advert gets a few
    // frames instead of failing at once.
    if (*s_ActiveCallback)
        StartRoutine(_FallbackToFailedAdvert(), "_FallbackToFailedAdvert");
}

Routine TessNetAdManager::_FallbackToFailedAdvert()
{
    DebugLog("_FallbackToFailedAdvert() has started, active provider has 3 frames to resolve.");
    for (int frame = 0; frame < kFallbackFrames; ++frame)
        co_yield Wait::EndOfFrame();
    // Tested again after the waits, because a provider that answered in the meantime has cleared
    // the callback.
    if (*s_ActiveCallback) {
        DebugLog("_FallbackToFailedAdvert() complete, failing advert by default.");
        // Moved to a local before the call, since the function sets s_ActiveCallback to null while
        // it runs and would otherwise destroy itself midway.
        const AdvertCallback active = std::exchange(*s_ActiveCallback, nullptr);
        active(AdvertDisplayResult::Failed);
    }
}

const std::string& TessNetAdManager::DeviceModel()
{
    // Read once and kept for the process. It is the board field that deviceBlacklist entries are
    // compared with.
    if (!*m_DeviceModel)
        *m_DeviceModel = DeviceInfo::Current().board;
    return **m_DeviceModel;
}

// Callers build their text before the mode is tested, so Silent mode still pays for the joining.
// _HandlePrioritySetting therefore tests LogMode() itself around its provider listing.
void TessNetAdManager::DebugLog(std::string_view text)
{
    if (LogMode() == LoggingMode::Verbose)
        Log::Info("[Advert]" + std::string(text));
}

void TessNetAdManager::DebugLogWarning(std::string_view text)
{
    if (LogMode() == LoggingMode::Verbose)
        Log::Warning("[Advert]" + std::string(text));
}

// Errors are dropped in Silent mode too; one that has to appear regardless goes straight to
// Log::Error, as in _ResetTimeBasedData.
void TessNetAdManager::DebugLogError(std::string_view text)
{
    if (LogMode() == LoggingMode::Verbose)
        Log::Error("[Advert]" + std::string(text));
}

}  // namespace grumm
