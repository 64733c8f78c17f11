#include "base/json/SavedRecord.h"

#include <algorithm>

namespace grumm {

namespace {

// A save holds values only, so a field that would refer to an object is refused.
class NoReferences final : public Loader {
public:
    Object& Resolve(const Json&, const Wanted&) override { throw ContentError("a save holds no references"); }
    Object& ResolveReceiver(const Json*, std::string_view) override
    {
        throw ContentError("a save holds no references");
    }
};

bool IsSaved(SavedFields fields, std::string_view name)
{
    return fields.empty() || std::ranges::find(fields, name) != fields.end();
}

}  // namespace

Json SaveFields(const Type& type, const void* record, SavedFields fields)
{
    const Json all = type.InspectFields(record);
    if (fields.empty())
        return all;
    Json saved = Json::Object();
    for (const std::string_view name : fields)
        saved.Set(name, all[name]);
    return saved;
}

void LoadFields(const Type& type, void* record, const Json& saved, SavedFields fields)
{
    if (!saved.IsObject())
        throw ContentError(Format("expected a map, but found {0}", saved.KindName()));
    for (const auto& [name, value] : saved.AsObject())
        if (name == "type" || !IsSaved(fields, name))
            throw ContentError(Format("\"{0}\" is not saved", name));
    NoReferences loader;
    type.LoadFields(record, saved, loader);
}

}  // namespace grumm
