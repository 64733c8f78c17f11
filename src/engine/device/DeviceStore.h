#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

    // A change of everything at once, such as to another account's data: it empties the store, and until it is kept,
    // saves succeed but leave the disk as it was, so that a kill or a quit meanwhile leaves what was there before.
    // Abandoning it puts back the values that the store held when it began. One runs at a time.
    void BeginReplacement();
    void KeepReplacement();
    void AbandonReplacement();
    bool IsReplacing() const { return m_BeforeReplacement.has_value(); }

    // What the start found of a damaged save, once: how many of its keys still read and were kept.
    struct Damage {
        size_t keptKeys = 0;
    };
    std::optional<Damage> TakeDamageFound() { return std::exchange(m_DamageFound, std::nullopt); }

protected:
    void Restore(Values saved) { m_Values = std::move(saved); }
    // The present values are those on the disk.
    void ForgetChanges() { m_SavedValueOfChanged.clear(); }
    void SetDamageFound(Damage damage) { m_DamageFound = damage; }

    // Stores the present state of these keys, all or none. Returns the reason when it cannot.
    virtual std::optional<std::string> Commit(std::span<const std::string_view> /*changedKeys*/) { return {}; }
    virtual void ReportError(const std::string& message) const;

private:
    void RememberSaved(std::string_view key);

    Values m_Values;
    std::map<std::string, std::optional<Value>, std::less<>> m_SavedValueOfChanged;
    bool m_Failing = false;
    std::optional<Values> m_BeforeReplacement;
    std::optional<Damage> m_DamageFound;
};

}  // namespace engine
