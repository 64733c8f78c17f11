/*
 * Holds the parts of the conversions that need no template: the warning for a failed element, and
 * the map of an object's fields.
 */
#include "base/json/JsonConversions.h"

namespace grumm {

void ArrayUtils::WarnOfFailedCast(const Json& element)
{
    Log::Warning("Could not cast " + (element.IsString() ? element.AsString() : element.Dump()));
}

Json ObjectToDictionaryHelper::ToDictionary(const Type& type, const void* source)
{
    if (!source)
        throw std::invalid_argument("Unable to convert object to a dictionary. The source object is null.");
    Json fields = type.InspectFields(source);
    // Only null goes: 0 and false are values, and stay.
    std::erase_if(fields.AsObject(), [](const Json::Member& field) { return field.second.IsNull(); });
    return fields;
}

}  // namespace grumm
