/*
 * Typed lookups that turn bad configuration into an exception, so that the reading code needs no
 * checks of its own. They all report through Expect, and DefaultSalesDataFactory::Create catches
 * what they throw.
 */
#pragma once

#include "engine/core/Json.h"

#include <stdexcept>

// Reads the members of the promotions' configuration. A missing member or one of the wrong kind throws, naming it; an
// integer must be written without a fraction.
namespace grumm::SaleJson {

// The message is built from both texts, as in "TargetItem is not an integer", so kind must read
// well after "is not".
inline void Expect(bool holds, std::string_view key, std::string_view kind)
{
    if (!holds)
        throw std::runtime_error(std::string(key) + " is not " + std::string(kind));
}

// A value that is no object counts as lacking the member. The reference leads into the given
// object, which must outlive it.
inline const Json& Member(const Json& object, std::string_view key)
{
    const Json* member = object.IsObject() ? object.Find(key) : nullptr;
    Expect(member != nullptr, key, "there");
    return *member;
}

inline int64_t Integer64(const Json& object, std::string_view key)
{
    const Json& member = Member(object, key);
    Expect(member.IsInteger(), key, "an integer");
    return member.AsInteger();
}

inline int Integer(const Json& object, std::string_view key)
{
    const int64_t value = Integer64(object, key);
    // Checked before the cast: 3,000,000,000 passes Integer64 but throws here instead of wrapping.
    Expect(value >= INT32_MIN && value <= INT32_MAX, key, "a 32-bit integer");
    return static_cast<int>(value);
}

inline float Number(const Json& object, std::string_view key)
{
    const Json& member = Member(object, key);
    Expect(member.IsNumber(), key, "a number");
    return static_cast<float>(member.AsNumber());
}

inline std::string String(const Json& object, std::string_view key)
{
    const Json& member = Member(object, key);
    Expect(member.IsString(), key, "a text");
    return member.AsString();
}

// Empty for null.
inline std::string OptionalString(const Json& object, std::string_view key)
{
    const Json& member = Member(object, key);
    Expect(member.IsString() || member.IsNull(), key, "a text or null");
    return member.IsNull() ? std::string() : member.AsString();
}

// Takes the member itself, unlike the other readers, so ReadList can first let a missing list
// pass; the key serves the message only.
inline const Json::Elements& Array(const Json& member, std::string_view key)
{
    Expect(member.IsArray(), key, "a list");
    return member.AsArray();
}

}  // namespace grumm::SaleJson
