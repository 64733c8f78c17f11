/*
 * The look-ups share one pattern: LookUp finds the key and logs a required one that is missing,
 * then each overload converts what was found. RejectValue logs a wrong kind and returns false, so
 * that a caller can return its result directly.
 */
#include "base/json/JSONDictHelper.h"

#include "engine/core/Strings.h"

namespace grumm::JSONDictHelper {

namespace {

const Json* LookUp(const Json& map, std::string_view key, bool required, std::string_view indent = {})
{
    const Json* found = map.Find(key);
    if (!found && required)
        Log::Error(Format("{0}Expected dictionary to have key: {1}", indent, key));
    return found;
}

bool RejectValue(std::string_view key, std::string_view expected, const Json& found)
{
    Log::Error(Format("Expected {0} for key: {1}, but found {2}", expected, key, found.KindName()));
    return false;
}

}  // namespace

bool SafeTryGet(const Json& map, std::string_view key, std::string& value, bool required)
{
    const Json* found = LookUp(map, key, required);
    // True tells only that the key exists: a stored number also gives true, and replaces the old
    // text with an empty one.
    if (found)
        value = found->IsString() ? found->AsString() : std::string();
    return found != nullptr;
}

bool SafeTryGet(const Json& map, std::string_view key, float& value, bool required)
{
    const Json* found = LookUp(map, key, required);
    if (!found)
        return false;
    // Only a number or null gets past this check, so GetAsFloat has nothing to log here.
    if (!found->IsNumber() && !found->IsNull())
        return RejectValue(key, "a number", *found);
    value = GetAsFloat(*found, 0);
    return true;
}

bool SafeTryGet(const Json& map, std::string_view key, int& value, bool required)
{
    // A float holds whole numbers exactly only up to 16777216, so 16777217 arrives as 16777216.
    float number = 0;
    if (!SafeTryGet(map, key, number, required))
        return false;
    value = TruncateToInt(number);
    return true;
}

bool SafeTryGet(const Json& map, std::string_view key, bool& value, bool required)
{
    const Json* found = LookUp(map, key, required, " ");
    if (!found)
        return false;
    // What is not a text is parsed from its JSON form, so a stored true is read as the text true.
    const std::optional<bool> truth = ParseBool(found->IsString() ? found->AsString() : found->Dump());
    if (!truth)
        return RejectValue(key, "a truth value", *found);
    value = *truth;
    return true;
}

float GetAsFloat(const Json& value, float defaultValue)
{
    if (value.IsNumber())
        return static_cast<float>(value.AsNumber());
    if (!value.IsNull())
        Log::Error(Format("Expected a number, but found {0}", value.KindName()));
    return defaultValue;
}

}  // namespace grumm::JSONDictHelper
