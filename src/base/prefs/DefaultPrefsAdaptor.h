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

    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    void SetDouble(std::string_view key, double value) override;
    double GetDouble(std::string_view key, double defaultValue = 0) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) override;
    void SetBool(std::string_view key, bool value) override;
    bool GetBool(std::string_view key, bool defaultValue = false) override;
};

}  // namespace grumm
