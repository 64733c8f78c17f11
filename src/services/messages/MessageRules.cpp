/*
 * Reads the server's JSON through Entry and writes what it finds into the message rules in place.
 * ApplyServerOverrides treats the spaces first and then the types, and each type's own screens are
 * treated along with it. Apart from a type's disabled flag, a value that is missing or unreadable
 * leaves the rule as it was. The reflection tables and the lookup of a type's screen are here too.
 */
#include "services/messages/MessageRules.h"

#include "engine/core/Find.h"
#include "engine/core/Strings.h"

namespace grumm::MessageScreens {
namespace {

// One object of the server's. A key that it lacks, or that holds the wrong kind of value, reads as nothing.
class Entry {
public:
    explicit Entry(const Json& object) : m_Object(object) {}

    std::optional<std::string> Text(std::string_view key) const
    {
        return Read(
            key, [](const Json& value) { return value.IsString() ? std::optional(value.AsString()) : std::nullopt; });
    }

    // Takes a number or a text that parses as one, so 2.5 and "2.5" give the same result.
    std::optional<float> Number(std::string_view key) const
    {
        return Read(key, [](const Json& value) -> std::optional<float> {
            if (value.IsString())
                return ParseFloat(value.AsString());
            return value.IsNumber() ? std::optional(static_cast<float>(value.AsNumber())) : std::nullopt;
        });
    }

    std::optional<bool> Flag(std::string_view key) const
    {
        return Read(key, [](const Json& value) -> std::optional<bool> {
            if (value.IsString())
                return ParseBool(value.AsString());
            return value.IsBool() ? std::optional(value.AsBool()) : std::nullopt;
        });
    }

    // The entries refer to the array's elements and do not copy them, so the JSON has to outlive
    // the list.
    std::optional<std::vector<Entry>> List(std::string_view key) const
    {
        return Read(key, [](const Json& value) -> std::optional<std::vector<Entry>> {
            if (!value.IsArray())
                return std::nullopt;
            return std::vector<Entry>(value.AsArray().begin(), value.AsArray().end());
        });
    }

    // Tells a key that is there with a null from one that is absent, which the readers above
    // cannot do, as both give them nothing.
    bool HoldsNull(std::string_view key) const { return m_Object.Contains(key) && m_Object[key].IsNull(); }

    // As `read`, for a key that has to be there.
    template <class T>
    std::optional<T> Expect(std::optional<T> (Entry::*read)(std::string_view) const, std::string_view key,
                            std::string_view indent = {}) const
    {
        // Only absence is reported here; a value of the wrong kind is reported by Read.
        if (!m_Object.Contains(key))
            Log::Error(Format("{0}Expected dictionary to have key: {1}", indent, key));
        return (this->*read)(key);
    }

private:
    template <class Convert>
    std::invoke_result_t<Convert, const Json&> Read(std::string_view key, Convert convert) const
    {
        const Json* value = m_Object.Find(key);
        if (!value)
            return std::nullopt;
        // The converters return an optional, and an empty one means that the value was of the
        // wrong kind.
        auto result = convert(*value);
        if (!result)
            Log::Error(Format("[MessageMgr] Ignoring the server's {0}, which cannot be {1}", key, value->Dump()));
        return result;
    }

    const Json& m_Object;
};

// Keeps the present rule when there is no value.
template <class T>
void Override(T& rule, const std::optional<T>& value)
{
    rule = value.value_or(rule);
}

void OverrideSpace(const Entry& entry, std::span<MessageSpaceData> spaces)
{
    constexpr std::string_view kLimit = "MaxMessagesPerSpace";
    const std::optional<std::string> name = entry.Expect(&Entry::Text, "SpaceName");
    // A missing name compares unequal to every space name, so such an entry changes nothing. The
    // match is exact, including case.
    const auto space = std::ranges::find_if(spaces, [&](const auto& each) { return each.m_SpaceName == name; });
    if (space == spaces.end())
        return;
    // Null means a limit of 0, at which MaxMessageCountReached is true from the start (0 >= 0). It
    // has to be tested first, since Number would log the null and leave the old limit. Fractions
    // are cut off: 2.9 becomes 2.
    if (const std::optional<float> limit = entry.HoldsNull(kLimit) ? 0.0f : entry.Expect(&Entry::Number, kLimit))
        space->m_MaxMessagesPerSpace = TruncateToInt(*limit);
}

void OverrideScreen(const Entry& entry, std::span<ScreenData> screens)
{
    const std::optional<std::string> name = entry.Expect(&Entry::Text, "SpaceName");
    const auto screen =
        std::ranges::find_if(screens, [&](const ScreenData& each) { return each.presentationSpaceName == name; });
    if (screen == screens.end())
        return;
    Override(screen->enabled, entry.Expect(&Entry::Flag, "Enabled", " "));
    Override(screen->showOnFirstVisit, entry.Flag("ShowOnFirstVisit"));
    Override(screen->showDelay, entry.Number("ShowDelay"));
}

void OverrideType(const Entry& entry, MessageTypeData& type)
{
    // Unlike the rules below, this one does not keep its old value: a listed type without the key
    // is switched on again.
    type.disabled = entry.Flag("Disabled").value_or(false);
    Override(type.firstShownHours, entry.Expect(&Entry::Number, "MinHours"));
    Override(type.firstShownRuns, entry.Expect(&Entry::Number, "MinRuns"));
    Override(type.displayBlackout, entry.Expect(&Entry::Number, "FrequencyHours"));
    Override(type.allowBeforeTutorial, entry.Flag("AllowBeforeTutorial"));
    Override(type.ignoreMessageLimit, entry.Flag("IgnoreMessageLimit"));
    for (const Entry& screen : entry.List("ScreenData").value_or(std::vector<Entry>()))
        OverrideScreen(screen, type.screenData);
}

// Each type that is listed moves up behind those listed before it.
void OverrideTypes(const std::vector<Entry>& entries, std::vector<MessageTypeData>& types)
{
    // Types before this position have been listed, in the server's order; those from it on have
    // not.
    auto unlisted = types.begin();
    for (const Entry& entry : entries) {
        const std::optional<std::string> name = entry.Expect(&Entry::Text, "MessageType");
        // Type names match without regard to case. The test of name comes first because an entry
        // may lack it.
        const auto type = std::ranges::find_if(
            types, [&](const MessageTypeData& each) { return name && EqualsIgnoreCase(each.typeName, *name); });
        if (type == types.end())
            continue;
        OverrideType(entry, *type);
        // Moves the type to the end of the listed ones and keeps the others in order. With types
        // A, B, C, D and entries C, A, the first step gives C, A, B, D, the second leaves A in
        // place, and B and D end up disabled. A type listed twice is already before the mark: its
        // values are applied again, but it keeps its place.
        if (type >= unlisted)
            std::rotate(unlisted++, type, type + 1);
    }
    for (; unlisted != types.end(); ++unlisted)
        unlisted->disabled = true;
}

}  // namespace

DESCRIBE(ScreenData)
{
    FIELD(enabled);
    FIELD(presentationSpaceName);
    FIELD(messagePanelName);
    FIELD(showDelay);
    FIELD(showOnFirstVisit);
}

DESCRIBE(MessageTypeData)
{
    FIELD(typeName);
    FIELD(screenData);
    FIELD(displayBlackout);
    FIELD(removeIfNotReady);
    FIELD(allowBeforeTutorial);
    FIELD(firstShownHours);
    FIELD(firstShownRuns);
    FIELD(disabled);
    FIELD(ignoreMessageLimit);
}

DESCRIBE(MessageSpaceData)
{
    FIELD(m_SpaceName);
    FIELD(m_MaxMessagesPerSpace);
}

// The pointer leads into screenData, so it holds only until that vector changes. If two enabled
// entries name the same space, the first counts.
const ScreenData* MessageTypeData::ScreenFor(std::string_view spaceName) const
{
    return FindIfOrNull(screenData, [&](const ScreenData& screen) {
        return screen.enabled && screen.presentationSpaceName == spaceName;
    });
}

void ApplyServerOverrides(const Json& overrides, std::span<MessageSpaceData> spaces,
                          std::vector<MessageTypeData>& priorities)
{
    const Entry all(overrides);
    for (const Entry& entry : all.List("MessageSpaceData").value_or(std::vector<Entry>()))
        OverrideSpace(entry, spaces);
    // Without a list, the order and the disabled flags stay as they are. An empty list is
    // different: it disables every type.
    if (const std::optional<std::vector<Entry>> types = all.List("MessageData"))
        OverrideTypes(*types, priorities);
}

}  // namespace grumm::MessageScreens
