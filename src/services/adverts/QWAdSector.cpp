/*
 * Builds the provider list of one advert sector from names and plug-ins, then answers availability
 * and shows adverts by walking that list in order. Each entry pairs a plug-in with the tag that
 * the sector's metadata holds for it, and passes that tag along with each call.
 */
#include "services/adverts/QWAdSector.h"

#include "TessNet/wire/AdPriority/AdPriority.h"
#include "engine/core/Strings.h"
#include "services/adverts/TessNetAdManager.h"
#include "services/metrics/MetricsManager.h"

namespace grumm {

namespace {

std::string TagText(const std::optional<std::string>& tag)
{
    return tag.value_or("null");
}

}  // namespace

// An entry without a provider counts as unavailable. showAd has no such test, so it may only
// follow a true result from here.
bool QWAdSector::ProviderEntry::isAvailable(AdType type) const
{
    return provider && provider->isAvailable(type, tag);
}

void QWAdSector::ProviderEntry::showAd(AdType type, AdvertCallback callback) const
{
    provider->showAd(type, tag, std::move(callback));
}

QWAdSector::QWAdSector(std::string name, AdType type, std::span<const std::string> providerNames,
                       std::span<const Ref<IAdProvider>> plugins, Shared<AdSectorMetaData> metaData)
    : m_SectorName(std::move(name)), m_SectorType(type), m_MetaData(std::move(metaData))
{
    TessNetAdManager::DebugLog("Create Ad Sector " + m_SectorName);
    for (const std::string& providerName : providerNames) {
        // Names lead the search, so entries follow the order of providerNames, not that of the
        // plug-ins. With the names "b", "x", "a" and the plug-ins A and B, the entries are B, A.
        const auto plugin = std::ranges::find_if(plugins, [&](const Ref<IAdProvider>& candidate) {
            return candidate && EqualsIgnoreCase(candidate->getName(), providerName);
        });
        if (plugin == plugins.end())
            continue;
        std::optional<std::string> tag;
        // The tag is looked up by the plug-in's own spelling of its name. An absent tag stays
        // nullopt, which differs from an empty one.
        if (m_MetaData) {
            if (const TessNetClient::Text found = m_MetaData->ParsePluginTag((*plugin)->getName()); !found.IsAbsent())
                tag = found;
        }
        _providerEntries.push_back({*plugin, tag});
        TessNetAdManager::DebugLog(Format("Created Ad Sector:{0} with tag:{1}", m_SectorName, TagText(tag)));
    }
    TessNetAdManager::DebugLog("Create Ad Sector " + m_SectorName + " Complete");
}

bool QWAdSector::isReady() const
{
    // Stops at the first provider that is available, so later ones are not asked. Asking can have
    // effects: QWMediationProvider may start its service or schedule a fetch.
    return std::ranges::any_of(_providerEntries,
                               [&](const ProviderEntry& entry) { return entry.isAvailable(m_SectorType); });
}

void QWAdSector::showAd(AdvertCallback callback) const
{
    for (const ProviderEntry& entry : _providerEntries) {
        if (!entry.isAvailable(m_SectorType))
            continue;
        MetricsManager::LogEventWithParameters("Advert", {{"Space", m_SectorName}});
        TessNetAdManager::DebugLog(
            Format("Showing advert with provider:{0} with tag:{1}", entry.provider->getName(), TagText(entry.tag)));
        // The callback is moved away here, so the loop must end. If this provider fails later, no
        // other is tried.
        entry.showAd(m_SectorType, std::move(callback));
        return;
    }
    MetricsManager::LogEventWithParameters("Advert", {{"Failed", m_SectorName}});
    if (callback)
        callback(AdvertDisplayResult::Failed);
}

}  // namespace grumm
