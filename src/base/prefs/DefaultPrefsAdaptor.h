#pragma once

#include "base/prefs/IPrefsAdaptor.h"

namespace grumm {

// The device's own store. That knows texts, integers and floats, so doubles (to 15 digits), longs and truth values
// ("True", "False") are kept as texts; one that does not parse reads as the default.
class DefaultPrefsAdaptor : public IPrefsAdaptor {
public:
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    using IPrefsAdaptor::Get;
    using IPrefsAdaptor::Set;
    void Set(std::string_view key, PrefValue value) override;
    PrefValue Get(std::string_view key, PrefValue defaultValue) override;
};

}  // namespace grumm
