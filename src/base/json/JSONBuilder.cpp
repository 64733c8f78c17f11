/*
 * Builds JSON by appending to one string. Two stacks of counts, one for the open objects and one
 * for the open arrays, decide where a comma belongs: the Begin call of a value or element writes
 * it when the innermost count is above zero, and the matching End call raises that count. A Begin
 * must therefore be paired with its End, innermost level first.
 */
#include "base/json/JSONBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace grumm {

namespace {

int& Innermost(std::vector<int>& counters)
{
    if (counters.empty())
        throw std::out_of_range("JSONBuilder: no object or array is open");
    return counters.back();
}

void Close(std::vector<int>& counters)
{
    Innermost(counters);
    counters.pop_back();
}

// JSON has no word for the infinities, and a save that held one could not be read back.
std::string FloatText(float value)
{
    return ToText(std::isfinite(value) ? value : 0.0f);
}

std::string WithDecimalPoint(std::string number)
{
    // The point must stand before an exponent: 1E+20 becomes 1.0E+20. Without an E, find gives
    // npos, so min picks the size and the text goes at the end: 5 becomes 5.0.
    if (number.find('.') == std::string::npos)
        number.insert(std::min(number.find('E'), number.size()), ".0");
    return number;
}

}  // namespace

void JSONBuilder::Clear()
{
    m_Text.clear();
    // Levels left open by an unfinished document must go too, or the next one would start with
    // their counts.
    m_ObjectCounters.clear();
    m_ArrayElementCounters.clear();
}

void JSONBuilder::BeginObject()
{
    m_Text += '{';
    m_ObjectCounters.push_back(0);
}

void JSONBuilder::BeginNamedObject(std::string_view name)
{
    AppendKey(name);
    BeginObject();
}

void JSONBuilder::EndObject()
{
    // Closing comes first, so that an unmatched call throws before it adds any text.
    Close(m_ObjectCounters);
    m_Text += '}';
}

void JSONBuilder::BeginValue()
{
    if (Innermost(m_ObjectCounters) > 0)
        m_Text += ',';
}

void JSONBuilder::EndValue()
{
    ++Innermost(m_ObjectCounters);
}

void JSONBuilder::AppendValue(std::string_view key, std::string_view text)
{
    AppendMember(key, '"' + std::string(text) + '"');
}

void JSONBuilder::AppendValue(std::string_view key, bool value)
{
    AppendMember(key, value ? "true" : "false");
}

void JSONBuilder::AppendValue(std::string_view key, int value)
{
    AppendMember(key, std::to_string(value));
}

void JSONBuilder::AppendValue(std::string_view key, float value)
{
    AppendMember(key, WithDecimalPoint(FloatText(value)));
}

void JSONBuilder::AppendValue(std::string_view key, const Vec3& value)
{
    AppendMember(key, Format("[{0},{1},{2}]", FloatText(value.x), FloatText(value.y), FloatText(value.z)));
}

void JSONBuilder::AppendScalar(std::string_view key, const Json& value)
{
    // Whole numbers are tested before IsNumber, which holds for them too and would send them to
    // the float overload.
    if (value.IsBool())
        AppendValue(key, value.AsBool());
    else if (value.IsInteger())
        AppendValue(key, static_cast<int>(value.AsInteger()));
    else if (value.IsNumber())
        AppendValue(key, static_cast<float>(value.AsNumber()));
    else if (value.IsString())
        AppendValue(key, std::string_view(value.AsString()));
    else
        throw std::invalid_argument(Format("JSONBuilder: {0} is no plain value", value.KindName()));
}

// Writes no braces of its own, so an object must be open already. A list b of two maps becomes
// "b":[{"c":2},{"c":3}]. A map that is itself a member reaches AppendScalar, and throws.
void JSONBuilder::AppendMembers(const Json& members)
{
    for (const auto& [key, value] : members.AsObject()) {
        if (!value.IsArray()) {
            AppendScalar(key, value);
            continue;
        }
        BeginArray(key);
        for (const Json& element : value.AsArray()) {
            BeginArrayElement();
            BeginObject();
            AppendMembers(element);
            EndObject();
            EndArrayElement();
        }
        EndArray();
    }
}

void JSONBuilder::BeginArray(std::string_view key)
{
    BeginValue();
    AppendKey(key);
    m_Text += '[';
    m_ArrayElementCounters.push_back(0);
}

void JSONBuilder::EndArray()
{
    // The array is one value of the object around it. The objects of its elements are closed by
    // now, so this raises the count of the right object.
    EndValue();
    Close(m_ArrayElementCounters);
    m_Text += ']';
}

void JSONBuilder::BeginArrayElement()
{
    if (Innermost(m_ArrayElementCounters) > 0)
        m_Text += ',';
}

void JSONBuilder::EndArrayElement()
{
    ++Innermost(m_ArrayElementCounters);
}

void JSONBuilder::AppendKey(std::string_view key)
{
    m_Text.append("\"").append(key).append("\":");
}

void JSONBuilder::AppendMember(std::string_view key, std::string_view json)
{
    BeginValue();
    AppendKey(key);
    m_Text += json;
    EndValue();
}

}  // namespace grumm
