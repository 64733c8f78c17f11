/*
 * Passes each call on to the host's DeviceStore, and adds typed reading with a fallback and an
 * event that goes out before the store saves.
 */
#include "engine/device/Prefs.h"

#include "engine/core/Host.h"
#include "engine/core/Static.h"
#include "engine/device/DeviceStore.h"

namespace engine {
namespace {

Static<Event<>> s_Saving;

DeviceStore& Store()
{
    return Host::Get<DeviceStore>();
}

template <class Kind, class Fallback>
Kind Read(std::string_view key, Fallback fallback)
{
    // Find gives null for an absent key, and get_if gives null for that as well as for a value of
    // another kind, so one test covers both. A stored int 3 read as a float gives the fallback,
    // not 3.0.
    const Kind* value = std::get_if<Kind>(Store().Find(key));
    return value ? *value : Kind(fallback);
}

}  // namespace

std::string Prefs::GetString(std::string_view key, std::string_view fallback)
{
    return Read<std::string>(key, fallback);
}

int Prefs::GetInt(std::string_view key, int fallback)
{
    return Read<int>(key, fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback)
{
    return Read<float>(key, fallback);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Store().Set(key, std::string(value));
}

void Prefs::SetInt(std::string_view key, int value)
{
    Store().Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Store().Set(key, value);
}

bool Prefs::Has(std::string_view key)
{
    return Store().Find(key) != nullptr;
}

void Prefs::Delete(std::string_view key)
{
    Store().Delete(key);
}

void Prefs::DeleteAll()
{
    Store().DeleteAll();
}

bool Prefs::Save()
{
    // Listeners run first, so what they set here is in the store before it commits. They run even
    // when nothing has changed or a replacement is under way.
    s_Saving->Raise();
    return Store().Save();
}

void Prefs::BeginReplacement()
{
    Store().BeginReplacement();
}

void Prefs::KeepReplacement()
{
    Store().KeepReplacement();
}

void Prefs::AbandonReplacement()
{
    Store().AbandonReplacement();
}

std::optional<size_t> Prefs::TakeKeysKeptFromDamage()
{
    const std::optional<DeviceStore::Damage> damage = Store().TakeDamageFound();
    return damage ? std::optional(damage->keptKeys) : std::nullopt;
}

Event<>& Prefs::Saving()
{
    return *s_Saving;
}

}  // namespace engine
