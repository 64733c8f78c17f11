#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace format_detail {

void AppendInteger(std::string& out, bool negative, uint64_t bits, size_t bytes, std::string_view format);
void AppendReal(std::string& out, float value, std::string_view format);
void AppendReal(std::string& out, double value, std::string_view format);
void AppendVector(std::string& out, const float* components, int count, std::string_view format);

template <class T>
void Append(std::string& out, const T& value, std::string_view format)
{
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(out, std::is_signed_v<T> && static_cast<int64_t>(value) < 0, static_cast<uint64_t>(value),
                      sizeof(T), format);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendReal(out, value, format);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { out += EnumName(value); }) {
            if (format.empty()) {
                out += EnumName(value);
                return;
            }
        }
        Append(out, +static_cast<std::underlying_type_t<T>>(value), format);
    } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
        out += value ? value : "";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (requires { value.ToString(format); }) {
        out += value.ToString(format);
    } else if constexpr (requires { value.ToString(); }) {
        out += value.ToString();
    } else if constexpr (requires { value.has_value(); }) {
        if (value.has_value())
            Append(out, *value, format);
    } else {
        static_assert(
            requires { AppendVector(out, &value[0], T::length(), format); },
            "Give this type a ToString() to format it");
        AppendVector(out, &value[0], T::length(), format);
    }
}

}  // namespace format_detail

// One argument of Format, seen through its address: it must outlive the call.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value) : m_Value(&value), m_Append(&AppendErased<T>)
    {
    }

    void AppendTo(std::string& out, std::string_view format) const { m_Append(out, m_Value, format); }

private:
    template <class T>
    static void AppendErased(std::string& out, const void* value, std::string_view format)
    {
        format_detail::Append(out, *static_cast<const T*>(value), format);
    }

    const void* m_Value;
    void (*m_Append)(std::string&, const void*, std::string_view);
};

// Format, for arguments that are gathered at run time. It appends to `out`.
void AppendFormatted(std::string& out, std::string_view pattern, std::span<const FormatArgument> arguments);

// Format into a string that is kept, so as not to allocate. It appends; `out` must not be among the arguments.
template <class... Args>
void FormatTo(std::string& out, std::string_view pattern, const Args&... args)
{
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    AppendFormatted(out, pattern, arguments);
}

// Fills in the pattern's items, "{index[,width][:format]}"; a negative width aligns left, and "{{" and "}}" are
// braces. A malformed pattern or a missing argument throws std::invalid_argument. The culture is fixed: 1,234.5.
//
// Number formats are a letter and a precision (d digits, x hexadecimal, f fixed, n grouped, p per cent, g general,
// r round trip) or a picture ("00", "#,##0.0#", "0.0;(0.0);none"). Printed halves round away from zero. With no format
// a float shows up to 7 digits and a double 15, a bool is True or False, a vector "(1.0, 2.0, 3.0)", an enumeration its
// EnumName or else its number, an empty optional nothing, and any other type its ToString(format) or ToString().
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    std::string text;
    FormatTo(text, pattern, args...);
    return text;
}

// One value, as Format prints it: ToText(7, "d4") is "0007".
template <class T>
std::string ToText(const T& value, std::string_view format = {})
{
    std::string text;
    format_detail::Append(text, value, format);
    return text;
}

}  // namespace engine
