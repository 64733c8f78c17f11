#pragma once

#include "TessNet/model/TessNetSerialisable.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace TessNetClient {

// Turns parsed values into messages by their class tags.
class TessNetClientTools {
public:
    // Null for anything but an object with a tag that the factory knows.
    static Shared<TessNetObject> ConvertObject(const engine::Json& value);

    // As above, but a message that is no T throws.
    template <class T>
    static Shared<T> ConvertObject(const engine::Json& value)
    {
        const Shared<TessNetObject> message = ConvertObject(value);
        if (message && !As<T>(message))
            ThrowWrongClass(*message);
        return As<T>(message);
    }

    // Null gives an absent list. An element of the wrong kind becomes T's default, but a message of the wrong class
    // throws, and so does an integer where no number is wanted.
    template <class T>
    static List<T> ConvertArray(const engine::Json& values)
    {
        if (values.IsNull())
            return {};
        std::vector<T> elements(values.AsArray().size());
        for (size_t i = 0; i < elements.size(); ++i)
            ConvertElement(values[i], elements[i]);
        return elements;
    }

    // The object's entries, those with a tag as messages at any depth of objects. Null gives null.
    static Shared<WireMap> ConvertDictionary(const engine::Json& dictionary);

    // The record's class and what names it among its kind, such as "StoreItem 3001 coinspack1", for an error line.
    static std::string RecordName(const engine::Json& record);

    // While a record is being read. The record that is left out for a fault is the outermost one that stands in a
    // list, or a store item: a price that cannot be read takes its item with it, not itself alone.
    struct RecordScope {
        RecordScope();
        ~RecordScope();
        RecordScope(const RecordScope&) = delete;
        RecordScope& operator=(const RecordScope&) = delete;
        const bool isOutermost;

    private:
        static int& Depth();
    };

private:
    static void ConvertElement(const engine::Json& value, int32_t& slot);
    static void ConvertElement(const engine::Json& value, int64_t& slot);
    static void ConvertElement(const engine::Json& value, Text& slot);
    static void ConvertElement(const engine::Json& value, WireValue& slot);
    // A message of a list that cannot be read is left out as null, with an error line that names it, so that the
    // rest of the list is kept; inside another record, the fault goes up to that one.
    template <class T>
    static void ConvertElement(const engine::Json& value, Shared<T>& slot)
    {
        RejectInteger(value);
        const Shared<TessNetObject> message = ConvertListedObject(value);
        if (message && !As<T>(message))
            ThrowWrongClass(*message);
        slot = As<T>(message);
    }
    static Shared<TessNetObject> ConvertListedObject(const engine::Json& value);

    static void RejectInteger(const engine::Json& value);
    static void RejectMessage(const engine::Json& value);
    [[noreturn]] static void ThrowWrongClass(const TessNetObject& message);
};

// The typed getters of parsed objects.
class SafeDeserialisation {
public:
    // T is bool, an integer, a floating-point number or Text. A missing key or null gives T's default, an integer will
    // do for a float, a narrower integer holds a number beyond it at its nearer end (never wrapping round, so that a
    // price of 2^32 cannot read as a free item), and any other kind throws.
    template <class T>
    static T GetValueOrDefault(const engine::Json& json, std::string_view key)
    {
        const engine::Json& value = GetValue(json, key);
        if (value.IsNull())
            return T{};
        if constexpr (std::is_same_v<T, bool>)
            return value.AsBool();
        else if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(int64_t))
            return static_cast<T>(
                std::clamp<int64_t>(value.AsInteger(), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(value.AsInteger());
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(value.AsNumber());
        else
            return value.AsString();
    }

    // Null for a missing key, which the editor warns of.
    static const engine::Json& GetValue(const engine::Json& json, std::string_view key);
};

}  // namespace TessNetClient
