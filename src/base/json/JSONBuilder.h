#pragma once

#include "Prelude.h"

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

// Writes JSON on one line, value by value. It escapes nothing: keys and texts must be free of quotes, backslashes and
// control characters. A value outside an object, or an End without its Begin, throws std::out_of_range.
class JSONBuilder {
public:
    explicit JSONBuilder(std::size_t stringBufferSize = 0) { m_Text.reserve(stringBufferSize); }

    void Clear();
    const std::string& ToString() const { return m_Text; }

    void BeginObject();
    // Writes no comma before itself, and does not count as a value of the enclosing object.
    void BeginNamedObject(std::string_view name);
    void EndObject();

    void BeginValue();
    void EndValue();
    void AppendValue(std::string_view key, std::string_view text);
    void AppendValue(std::string_view key, const char* text) { AppendValue(key, std::string_view(text)); }
    void AppendValue(std::string_view key, bool value);
    void AppendValue(std::string_view key, int value);
    // Always has a decimal point, so that it reads back as a float. What is not finite is written as 0.0.
    void AppendValue(std::string_view key, float value);
    void AppendValue(std::string_view key, const Vec3& value);
    // A truth value, a whole number as an int, any other number as a float, or a text; another kind throws
    // std::invalid_argument.
    void AppendScalar(std::string_view key, const Json& value);
    // Each member of the map `members` by AppendScalar, but for a list of maps, which becomes an array of objects.
    void AppendMembers(const Json& members);

    void BeginArray(std::string_view key);
    void EndArray();
    void BeginArrayElement();
    void EndArrayElement();

private:
    void AppendKey(std::string_view key);
    void AppendMember(std::string_view key, std::string_view json);

    std::string m_Text;
    std::vector<int> m_ObjectCounters;        // values written into each open object, innermost last
    std::vector<int> m_ArrayElementCounters;  // the same for the open arrays
};

}  // namespace grumm
