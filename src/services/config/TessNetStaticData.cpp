/*
 * Loads a sector of static data from the cache, then keeps it current from the server.
 * OnFirstFrame fills m_Dictionary and starts a refresh, and OnRefreshed replaces the dictionary
 * when newer data comes back. Values from either source go through OnConfigKeyValuesUpdated, where
 * a derived class can look them over.
 */
#include "services/config/TessNetStaticData.h"

#include "TessNet/caches/CacheManager.h"
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/TessNetTime.h"
#include "profile/settings/PrefsAdaptors.h"
#include "services/config/GRR2GlobalConfig.h"

namespace grumm {

template <class T>
void TessNetStaticData<T>::OnFirstFrame()
{
    // UpdateFromServer takes a null m_Prefs to mean that the first frame has not come, so this
    // must be set before the call below.
    m_Prefs = std::make_shared<UserBasePrefsAdaptor>();
    const bool isShipped = CacheManager::Instance()->LoadStaticData(*m_Prefs, m_SectorName, m_Dictionary);
    Log::Info(Format("[StaticData] Loading {0} from: {1}", m_SectorName, isShipped ? "File" : "Prefs"));
    UpdateFromServer();
    OnConfigKeyValuesUpdated();
}

template <class T>
bool TessNetStaticData<T>::TryGetValue(std::string_view key, Json& value) const
{
    const Json* found = Find(key);
    // A missing key clears value rather than leaving the caller's old one; the returned flag tells
    // it from a key that holds null.
    value = found ? *found : Json();
    return found != nullptr;
}

template <class T>
void TessNetStaticData<T>::UpdateFromServer()
{
    // Before the first frame there is nothing to do: that begins a refresh of its own.
    if (!m_Prefs)
        return;
    const Callback<const CacheMetaData&, const std::optional<Json>&> onRefreshed(this, &TessNetStaticData::OnRefreshed);
    CacheManager::Instance()->UpdateStaticData(*TessNetterManager::Instance()->GetTessNetter(), m_Prefs, m_SectorName,
                                               onRefreshed);
}

template <class T>
void TessNetStaticData<T>::OnRefreshed(const CacheMetaData& metaData, const std::optional<Json>& data)
{
    const std::string description =
        Format("Name: {0} Variation: {1} Version: {2} TimeStamp: {3} [{4}]", m_SectorName, metaData.VariationName,
               metaData.StaticDataVersion, metaData.Timestamp, TessNetTime::EpochToDateTime(metaData.Timestamp, false));
    // No data means that the held values are current; they stay as they are and
    // OnConfigKeyValuesUpdated does not run.
    if (!data) {
        Log::Info("[StaticData] Finished updating. We already had the latest version. " + description);
        return;
    }
    m_Dictionary = data;
    Log::Info("[StaticData] Finished updating with new version " + description);
    OnConfigKeyValuesUpdated();
}

template class TessNetStaticData<GRR2GlobalConfig>;

}  // namespace grumm
