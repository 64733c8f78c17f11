#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The host's side of Prefs: the working copy of the values, and what has changed since the last save. This class alone
// keeps them in memory; a host that keeps them on a disk overrides Commit.
class DeviceStore {
public:
    using Value = std::variant<std::string, int, float>;
    using Values = std::map<std::string, Value, std::less<>>;

    virtual ~DeviceStore() = default;

    const Values& All() const { return m_Values; }
    // The values as the last save that succeeded left them on the disk.
    Values SavedValues() const;
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Delete(std::string_view key);
    void DeleteAll();

    // A failed save keeps its changes for the next one. Only the first failure in a row is logged.
    bool Save();
    // Goes back to the last save, as a power cut would.
    void DiscardUnsaved();

protected:
    void Restore(Values saved) { m_Values = std::move(saved); }

    // Stores the present state of these keys, all or none. Returns the reason when it cannot.
    virtual std::optional<std::string> Commit(std::span<const std::string_view> /*changedKeys*/) { return {}; }
    virtual void ReportError(const std::string& message) const;

private:
    void RememberSaved(std::string_view key);

    Values m_Values;
    std::map<std::string, std::optional<Value>, std::less<>> m_SavedValueOfChanged;
    bool m_Failing = false;
};

}  // namespace engine
