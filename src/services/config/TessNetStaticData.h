#pragma once

#include "base/SingletonComponent.h"
#include "engine/core/Json.h"

namespace grumm {

class IPrefsAdaptor;
struct CacheMetaData;

// One sector of configuration: a JSON object that is loaded from the cache at the first frame and then refreshed from
// the server. Each T is instantiated in the .cpp file.
template <class T>
class TessNetStaticData : public SingletonComponent<T> {
public:
    bool IsLoaded() const { return m_Dictionary.has_value(); }
    const std::optional<Json>& Dictionary() const { return m_Dictionary; }
    // Tells no listener.
    void SetDictionary(std::optional<Json> values) { m_Dictionary = std::move(values); }

    // Null when the key is missing or nothing is loaded. The value lasts until the next refresh.
    const Json* Find(std::string_view key) const { return m_Dictionary ? m_Dictionary->Find(key) : nullptr; }
    bool TryGetValue(std::string_view key, Json& value) const;

    void UpdateFromServer();

    // Raised once at the start, loaded or not, and whenever the server brings new values.
    Event<> OnValuesUpdated;

protected:
    void OnFirstFrame() override;
    // An override calls this one.
    virtual void OnConfigKeyValuesUpdated() { OnValuesUpdated.Raise(); }

    std::string m_SectorName = "GenericConfiguration";

private:
    void OnRefreshed(const CacheMetaData& metaData, const std::optional<Json>& data);

    std::shared_ptr<IPrefsAdaptor> m_Prefs;
    std::optional<Json> m_Dictionary;
};

}  // namespace grumm
