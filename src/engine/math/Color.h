/*
 * Provides colours in two forms: Color, with float channels for arithmetic, and Color32, with a
 * byte per channel for storage. Color's operators work channel by channel and never clamp, so
 * intermediate results may leave 0..1. The limit is applied on conversion to Color32, which is
 * implicit in both directions, so a plain assignment can lose precision.
 */
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Red, green, blue and opacity, each nominally in 0..1. Color{} is all zero; three values make an opaque colour.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Vec4 v) : Color(v.x, v.y, v.z, v.w) {}

    // Transparent black, unlike Black(), whose opacity is 1.
    static constexpr Color Clear() { return {}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }
    static constexpr Color Cyan() { return {0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1}; }

    // Reads "RGB", "RGBA", "RRGGBB" or "RRGGBBAA", with or without a leading '#'.
    static std::optional<Color> FromHex(std::string_view text);
    // "RRGGBBAA"
    std::string ToHex() const;
    // "RGBA(1.000, 0.500, 0.000, 1.000)"
    std::string ToString() const;

    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Arithmetic takes in the opacity too.
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    // Opaque minus opaque has opacity 0, which is what LerpUnclamped needs from a difference.
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // White() * 0.5f is half transparent as well as grey; WithAlpha puts the opacity back.
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
    friend constexpr Color operator*(float factor, Color color) { return color * factor; }
    constexpr Color& operator+=(Color other) { return *this = *this + other; }
    constexpr Color& operator*=(Color other) { return *this = *this * other; }
    constexpr Color& operator*=(float factor) { return *this = *this * factor; }
    // Compares the floats exactly, so a colour that has been through Color32 may differ from its
    // source.
    bool operator==(const Color&) const = default;
};

// Goes past the ends when t is outside 0..1: from Black() to Grey() with t = 1.5 gives 0.75 in
// each colour channel, where Lerp stops at 0.5.
constexpr Color LerpUnclamped(Color from, Color to, float t)
{
    return from + (to - from) * t;
}
constexpr Color Lerp(Color from, Color to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

// A colour in four bytes, as vertices and pixels hold it. It converts to and from Color, clamping and rounding.
struct Color32 {
    // The order matters: GuiContext copies RGBA bytes straight into these and reinterprets ImGui's
    // packed vertex colours as them.
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    constexpr Color32(Color color) : Color32(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)) {}

    // Bytes survive the trip to Color and back, since ToByte rounds to the nearest. The other way
    // is lossy: 0.5 becomes 128, which reads back as about 0.502.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t ToByte(float channel)
    {
        // The limits come before the cast because converting a float that does not fit the byte is
        // undefined. Adding 0.5 turns truncation into rounding: 0.5 * 255 + 0.5 = 128. NaN fails
        // the comparison and gives 0.
        return channel > 0 ? static_cast<uint8_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0;
    }
};

}  // namespace engine
