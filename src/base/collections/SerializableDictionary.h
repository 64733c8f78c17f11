#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

#include <stdexcept>

namespace grumm {

// A map that is stored as two lists, for keys that cannot be the keys of a JSON object.
template <class K, class V>
class SerializableDictionary : public OrderedMap<K, V> {
public:
    // Rewrites the lists from the entries.
    void OnBeforeSerialize()
    {
        Trace("About to serialize", this->size());
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
        Trace("Finished serializing", this->size());
    }

    // Rebuilds the entries from the lists. Throws std::invalid_argument when their lengths differ or a key repeats.
    void OnAfterDeserialize()
    {
        Trace("About to deserialize", keys.size());
        this->clear();
        if (keys.size() != values.size())
            throw std::invalid_argument(Format("there are {0} keys and {1} values after deserialization. Make "
                                               "sure that both key and value types are serializable.",
                                               keys.size(), values.size()));
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!this->emplace(keys[i], values[i]).second)
                throw std::invalid_argument("Two entries have the same key");
        }
        Trace("Finished deserializing", keys.size());
    }

    std::vector<K> keys;
    std::vector<V> values;

private:
    void Trace(std::string_view step, std::size_t keyCount) const
    {
        const std::size_t hashCode = std::hash<const void*>{}(this);
        Log::Info(Format("SERIALIZE: {0} {1} with {2} keys.", step, hashCode, keyCount));
    }
};

}  // namespace grumm
