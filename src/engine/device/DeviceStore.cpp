/*
 * Keeps the working values in m_Values and, in m_SavedValueOfChanged, what each key changed since
 * the last save held at that save, or nullopt for a key that was absent. Set, Delete and DeleteAll
 * enter the old value through RememberSaved before they touch m_Values. Save hands the entered
 * keys to Commit and empties the record when that succeeds, while DiscardUnsaved and SavedValues
 * apply it backwards.
 */
#include "engine/device/DeviceStore.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine {

const DeviceStore::Value* DeviceStore::Find(std::string_view key) const
{
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : &found->second;
}

DeviceStore::Values DeviceStore::SavedValues() const
{
    Values saved = m_Values;
    for (const auto& [key, value] : m_SavedValueOfChanged) {
        if (value)
            saved.insert_or_assign(key, *value);
        else
            saved.erase(key);
    }
    return saved;
}

void DeviceStore::Set(std::string_view key, Value value)
{
    if (const Value* present = Find(key); present && *present == value)
        return;
    RememberSaved(key);
    m_Values.insert_or_assign(std::string(key), std::move(value));
}

void DeviceStore::Delete(std::string_view key)
{
    if (const auto found = m_Values.find(key); found != m_Values.end()) {
        RememberSaved(key);
        m_Values.erase(found);
    }
}

void DeviceStore::DeleteAll()
{
    for (const auto& [key, value] : m_Values)
        RememberSaved(key);
    m_Values.clear();
}

bool DeviceStore::Save()
{
    // During a replacement the record stays, so the first Save after KeepReplacement commits
    // everything at once.
    if (m_SavedValueOfChanged.empty() || IsReplacing())
        return true;

    // These views point into the record's own keys, so it can be cleared only after Commit
    // returns.
    std::vector<std::string_view> keys;
    for (const auto& [key, saved] : m_SavedValueOfChanged)
        keys.push_back(key);

    const std::optional<std::string> failure = Commit(keys);
    const bool wasFailing = std::exchange(m_Failing, failure.has_value());
    if (!failure)
        m_SavedValueOfChanged.clear();
    else if (!wasFailing)
        ReportError("Your progress cannot be saved (" + *failure + "). The last good save is kept.");
    return !failure;
}

void DeviceStore::DiscardUnsaved()
{
    for (auto& [key, saved] : m_SavedValueOfChanged) {
        if (saved)
            m_Values.insert_or_assign(key, std::move(*saved));
        else
            m_Values.erase(key);
    }
    m_SavedValueOfChanged.clear();
}

void DeviceStore::BeginReplacement()
{
    if (IsReplacing())
        return;
    m_BeforeReplacement = m_Values;
    DeleteAll();
}

void DeviceStore::KeepReplacement()
{
    m_BeforeReplacement.reset();
}

void DeviceStore::AbandonReplacement()
{
    if (!IsReplacing())
        return;
    Values before = *std::exchange(m_BeforeReplacement, std::nullopt);
    // Delete erases from m_Values, so the keys are gathered before any is removed.
    std::vector<std::string> added;
    for (const auto& [key, value] : m_Values)
        if (!before.contains(key))
            added.push_back(key);
    for (const std::string& key : added)
        Delete(key);
    // Going through Set keeps the record true: saved as 5, changed to 7, replaced by 9, then
    // abandoned gives 7 again, with 5 still recorded.
    for (auto& [key, value] : before)
        Set(key, std::move(value));
}

void DeviceStore::ReportError(const std::string& message) const
{
    Log::Error(message);
}

void DeviceStore::RememberSaved(std::string_view key)
{
    // Only the first change since a save counts: 5 to 7 to 9 keeps 5.
    if (m_SavedValueOfChanged.contains(key))
        return;
    const Value* saved = Find(key);
    m_SavedValueOfChanged.emplace(key, saved ? std::optional(*saved) : std::nullopt);
}

}  // namespace engine
