/*
 * Answers questions about the advert lists by searching them from the front, so of two entries
 * with one name the first wins. A miss is an ordinary answer, never an exception from this code:
 * absent text, -1, null or tier 1. The plugin tags are not kept; ParsePluginTag has
 * ParsePluginTags read the JSON text again on each call.
 */
#include "TessNet/wire/AdPriority/AdPriority.h"

#include "engine/core/Strings.h"

namespace TessNetClient::AdPriority::AdPriority {

using engine::Json;
using engine::ToLower;

std::optional<engine::OrderedMap<std::string, Text>> AdSectorMetaData::ParsePluginTags() const
{
    engine::OrderedMap<std::string, Text> tags;
    if (additionalMisc.empty())
        return tags;
    // Text that does not parse becomes an empty Json, so it ends in the same "nothing" as JSON
    // without the tags.
    const Json misc = Json::Parse(additionalMisc).value_or(Json());
    const Json* listed = misc.Find("PluginTags");
    if (!listed || !listed->IsObject())
        return std::nullopt;
    // A tag that is not a string keeps its provider in the map with an absent Text.
    for (const auto& [provider, tag] : listed->AsObject())
        tags.emplace(provider, tag.IsString() ? Text(tag.AsString()) : Text());
    return tags;
}

Text AdSectorMetaData::ParsePluginTag(std::string_view pluginName) const
{
    const auto tags = ParsePluginTags();
    return tags && tags->contains(pluginName) ? tags->at(pluginName) : Text();
}

Text AdSector::GetProvider(int priorityIndex) const
{
    // With two providers, 0 and 1 find one; -1 and 2 give absent text.
    return priorityIndex >= 0 && priorityIndex < std::ssize(_providers) ? _providers[priorityIndex] : Text();
}

int AdSector::GetPriority(std::string_view providerName) const
{
    // The list keeps its own spelling: in "Alpha", "Beta" the name "BETA" gives 1.
    const auto found = std::ranges::find(_providers, ToLower(providerName), ToLower);
    return found == _providers.end() ? -1 : static_cast<int>(found - _providers.begin());
}

Shared<AdSector> GetAdPriorityResponse::GetSector(std::string_view name) const
{
    for (const Shared<AdSector>& sector : Sectors) {
        // The list may hold null entries, so the pointer is tested before the name is read.
        if (sector && ToLower(sector->Name) == ToLower(name))
            return sector;
    }
    return nullptr;
}

int GetAdPriorityResponse::GetProviderTier(std::string_view provider) const
{
    for (const Shared<ProviderTier>& entry : ProviderTiers) {
        if (entry && engine::EqualsIgnoreCase(entry->provider, provider))
            return entry->tier;
    }
    return 1;
}

}  // namespace TessNetClient::AdPriority::AdPriority
