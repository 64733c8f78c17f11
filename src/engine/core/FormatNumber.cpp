/*
 * Turns integers, floats and vectors of floats into text under a format that is either a letter
 * with a precision or a picture. Each finite number first becomes a Decimal, a short run of
 * decimal digits, so that scaling and rounding work on digits and not on binary values.
 * ParseStandard then decides the path: letters go through AppendStandard, and whatever it does not
 * recognise is read as a picture by AppendPictured. Both end in AppendDigits, which expects a
 * number that is already rounded. Hexadecimal alone works on the raw bits.
 */
#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace engine::format_detail {

namespace {

// Also the size of Decimal's buffer, so no more digits than this may be asked of a floating value.
constexpr int kMaxDigits = 20;  // of a 64-bit integer
constexpr size_t kNowhere = std::string_view::npos;

// A number as its significant decimal digits. Rounding these, and not the binary value, prints 2.675 as 2.68.
class Decimal {
public:
    Decimal(bool negative, uint64_t magnitude) : m_Negative(negative)
    {
        // At first all digits are whole ones. 1200 starts as four digits with the point after the
        // fourth, then keeps only "12" and the point stays at 4.
        m_Count = m_Point = static_cast<int>(std::to_chars(m_Digits, std::end(m_Digits), magnitude).ptr - m_Digits);
        DropTrailingZeros();
    }

    // With `digits` 0, as few as tell the value from its neighbours.
    template <std::floating_point T>
    Decimal(T value, int digits) : m_Negative(value < 0)
    {
        // The value must be finite, since the parsing below relies on an exponent being there;
        // AppendFloating deals with the others first.
        char buffer[40];
        constexpr auto kForm = std::chars_format::scientific;
        const auto written = digits > 0 ? std::to_chars(buffer, std::end(buffer), std::abs(value), kForm, digits - 1)
                                        : std::to_chars(buffer, std::end(buffer), std::abs(value), kForm);
        const std::string_view text(buffer, written.ptr);
        const size_t exponent = text.find('e');
        // Copies the digits without their point. 1234.5 at 7 digits is written "1.234500e+03",
        // which gives the digits 1234500 and, from exponent 3, m_Point 4.
        m_Count = static_cast<int>(std::remove_copy(buffer, buffer + exponent, m_Digits, '.') - m_Digits);
        m_Point = ParseInt(text.substr(exponent + 1)).value() + 1;
        DropTrailingZeros();
    }

    bool IsZero() const { return m_Count == 0; }
    // A number that was rounded to zero loses its sign, so -0.001 with two decimals prints "0.00".
    bool IsNegative() const { return m_Negative && !IsZero(); }
    int Exponent() const { return IsZero() ? 0 : m_Point - 1; }
    int WholeDigits() const { return std::max(m_Point, 0); }
    int FractionDigits() const { return std::max(m_Count - m_Point, 0); }

    // The digit that counts this power of ten.
    char DigitAt(int power) const
    {
        // Power 0 is the units. In 1234.5 the point is at 4, so power 3 reads index 0 and power -1
        // reads index 4, the 5. Places outside the stored digits read as zero, which is what pads
        // a number on both sides.
        const int index = m_Point - 1 - power;
        return index >= 0 && index < m_Count ? m_Digits[index] : '0';
    }

    // Zero keeps its point at 0, which WholeDigits and FractionDigits rely on.
    void ScaleByPowerOfTen(int power) { m_Point += IsZero() ? 0 : power; }
    void RoundToDecimals(int decimals) { RoundToDigits(m_Point + decimals); }

    // Keeps this many significant digits. The count can be 0 or less when it comes from
    // RoundToDecimals: 0.5 to no decimals keeps 0 digits, sees the 5 and becomes 1, while 0.05
    // asks for -1 digits and becomes zero.
    void RoundToDigits(int digits)
    {
        if (digits >= m_Count)
            return;
        const bool up = digits >= 0 && m_Digits[digits] >= '5';
        m_Count = std::max(digits, 0);
        if (up)
            RaiseLastDigit();
        DropTrailingZeros();
    }

private:
    // Nines at the end turn to zeros, which are not stored, and the carry goes to the digit before
    // them: 1.99 cut to "19" becomes "2". When only nines were left, or no digits at all, a single
    // 1 remains one place higher, so 9.99 cut to "99" becomes 10.
    void RaiseLastDigit()
    {
        while (m_Count > 0 && m_Digits[m_Count - 1] == '9')
            --m_Count;
        if (m_Count > 0) {
            ++m_Digits[m_Count - 1];
            return;
        }
        m_Digits[m_Count++] = '1';
        ++m_Point;
    }

    // Keeps the form that the other methods count on: the last digit is not 0, and zero is no
    // digits with the point at 0.
    void DropTrailingZeros()
    {
        while (m_Count > 0 && m_Digits[m_Count - 1] == '0')
            --m_Count;
        if (m_Count == 0)
            m_Point = 0;
    }

    // The most significant digit comes first. 0.05 is the single digit 5 with m_Point -1.
    char m_Digits[kMaxDigits];
    int m_Count = 0;
    int m_Point = 0;  // how many of the digits stand before the point
    bool m_Negative;
};

// A letter and a precision, such as "n0". No format is "G".
struct StandardFormat {
    char letter;  // in lower case
    bool capital;
    // Empty is not the same as 0: "f", "n" and "p" then show two decimals, where 0 shows none.
    std::optional<int> precision;
};

std::optional<StandardFormat> ParseStandard(std::string_view format)
{
    if (format.empty())
        return StandardFormat{'g', true, std::nullopt};
    const bool capital = format[0] >= 'A' && format[0] <= 'Z';
    const char letter = capital ? static_cast<char>(format[0] - 'A' + 'a') : format[0];
    // One letter and at most two digits. Anything else, such as "0.00", is left to be read as a
    // picture.
    if (letter < 'a' || letter > 'z' || format.size() > 3 || format.find_first_not_of("0123456789", 1) != kNowhere)
        return std::nullopt;
    return StandardFormat{letter, capital, ParseInt(format.substr(1))};
}

// Where a number's digits go.
struct Layout {
    // A picture without a 0 before its point sets this to 0, and 0.5 then prints as ".5".
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

void AppendSign(std::string& out, const Decimal& number)
{
    if (number.IsNegative())
        out += '-';
}

// The number is rounded already.
void AppendDigits(std::string& out, const Decimal& number, const Layout& layout)
{
    for (int power = std::max(number.WholeDigits(), layout.minWhole) - 1; power >= 0; --power) {
        out += number.DigitAt(power);
        // A comma follows each digit whose power is a multiple of three, except the units: 1234567
        // gets one after powers 6 and 3.
        if (layout.grouped && power > 0 && power % 3 == 0)
            out += ',';
    }
    const int decimals = std::max(number.FractionDigits(), layout.minDecimals);
    if (decimals > 0)
        out += '.';
    for (int place = 1; place <= decimals; ++place)
        out += number.DigitAt(-place);
}

void AppendFixed(std::string& out, Decimal number, const Layout& layout)
{
    // Rounding comes before the sign, which depends on whether anything is left.
    number.RoundToDecimals(layout.maxDecimals);
    AppendSign(out, number);
    AppendDigits(out, number, layout);
}

void AppendGeneral(std::string& out, Decimal number, int digits, bool capital)
{
    constexpr int kSmallestPlainExponent = -4;
    number.RoundToDigits(digits);
    // Read after rounding, which can raise it: 999.6 at 3 digits becomes 1000, whose exponent 3 no
    // longer fits and prints as "1E+03".
    const int exponent = number.Exponent();
    const bool scientific = exponent < kSmallestPlainExponent || exponent >= digits;
    if (scientific)
        number.ScaleByPowerOfTen(-exponent);
    AppendSign(out, number);
    AppendDigits(out, number, {});
    // The exponent is an int with a picture for its format, so this inner call goes through
    // AppendPictured and does not come back here.
    if (scientific)
        FormatTo(out, "{0}{1:+00;-00}", capital ? 'E' : 'e', exponent);
}

void AppendStandard(std::string& out, Decimal number, const StandardFormat& format, int naturalDigits)
{
    const int precision = format.precision.value_or(0);
    const int decimals = format.precision.value_or(2);
    switch (format.letter) {
    case 'd': return AppendFixed(out, number, {.minWhole = std::max(precision, 1)});
    case 'f': return AppendFixed(out, number, {1, decimals, decimals, false});
    case 'n': return AppendFixed(out, number, {1, decimals, decimals, true});
    // AppendFloating has already picked the shortest digits, so this limit cuts none of them and
    // only decides when an exponent is used.
    case 'r': return AppendGeneral(out, number, kMaxDigits, true);
    case 'g': return AppendGeneral(out, number, precision > 0 ? precision : naturalDigits, format.capital);
    case 'p':
        // Scaled before rounding, so that the decimals are those of the percentage: 0.1234 with
        // "p1" gives "12.3 %".
        number.ScaleByPowerOfTen(2);
        AppendFixed(out, number, {1, decimals, decimals, true});
        out += " %";
        return;
    default: throw std::invalid_argument(Format("'{0}' is not a format for this number", format.letter));
    }
}

// One section of a picture: a run of placeholders, with literal text on either side.
class Picture {
public:
    // The parts are views into the format, which must outlive the picture. "(0.0)" splits into
    // "(", "0.0" and ")"; text without placeholders is all prefix.
    explicit Picture(std::string_view text) : m_Prefix(text.substr(0, text.find_first_of("0#.")))
    {
        text.remove_prefix(m_Prefix.size());
        m_Placeholders = text.substr(0, text.find_first_not_of("0#.,"));
        m_Suffix = text.substr(m_Placeholders.size());
    }

    Decimal Round(Decimal number) const
    {
        if (Contains(m_Prefix, '%') || Contains(m_Suffix, '%'))
            number.ScaleByPowerOfTen(2);
        number.RoundToDecimals(ReadLayout().maxDecimals);
        return number;
    }

    void AppendUnsigned(std::string& out, const Decimal& number) const
    {
        out += m_Prefix;
        // Rounds for itself, so it must be given the number as it was; one that Round has returned
        // would be scaled twice under a percent sign.
        if (!m_Placeholders.empty())
            AppendDigits(out, Round(number), ReadLayout());
        out += m_Suffix;
    }

private:
    Layout ReadLayout() const
    {
        const std::string_view whole = m_Placeholders.substr(0, m_Placeholders.find('.'));
        const std::string_view fraction = m_Placeholders.substr(whole.size());
        const auto count = [](std::string_view text, char c) { return static_cast<int>(std::ranges::count(text, c)); };
        // Only the counts matter, not the positions. "#,##0.0#" asks for at least 1 whole digit, 1
        // to 2 decimals, and grouping.
        return {count(whole, '0'), count(fraction, '0'), count(fraction, '0') + count(fraction, '#'),
                Contains(whole, ',')};
    }

    std::string_view m_Prefix;
    std::string_view m_Placeholders;
    std::string_view m_Suffix;
};

// Empty when there are fewer sections.
std::string_view SectionOf(std::string_view format, int index)
{
    for (; index > 0; --index) {
        const size_t separator = format.find(';');
        format = separator == kNowhere ? "" : format.substr(separator + 1);
    }
    return format.substr(0, format.find(';'));
}

// The sections are "positive;negative;zero". A negative section brings its own sign, or none.
void AppendPictured(std::string& out, const Decimal& number, std::string_view format)
{
    const std::string_view positive = SectionOf(format, 0);
    const std::string_view negative = SectionOf(format, 1);
    const std::string_view zero = SectionOf(format, 2);
    const Picture picture(number.IsNegative() && !negative.empty() ? negative : positive);
    // Zero is judged after rounding with the chosen section, so -0.04 under "0.0;(0.0);none"
    // prints "none". Without a zero section the positive one is used, with no sign.
    if (picture.Round(number).IsZero())
        return Picture(zero.empty() ? positive : zero).AppendUnsigned(out, Decimal(false, uint64_t{0}));
    if (negative.empty())
        AppendSign(out, number);
    picture.AppendUnsigned(out, number);
}

void AppendHexadecimal(std::string& out, uint64_t bits, const StandardFormat& format)
{
    const std::string_view alphabet = format.capital ? "0123456789ABCDEF" : "0123456789abcdef";
    const size_t start = out.size();
    // Digits come out lowest first and are reversed below. The precision is a minimum: 255 with
    // "x4" gives "00ff", and larger values run on until no bits are left.
    for (int wanted = std::max(format.precision.value_or(1), 1); bits != 0 || wanted > 0; bits >>= 4, --wanted)
        out += alphabet[bits & 0xF];
    std::reverse(out.begin() + start, out.end());
}

template <std::floating_point T>
void AppendFloating(std::string& out, T value, std::string_view format, int naturalDigits)
{
    // These have no digits, so the format is ignored.
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard)
        return AppendPictured(out, Decimal(value, naturalDigits), format);
    int digits = naturalDigits;
    if (standard->letter == 'r')
        digits = 0;
    else if (standard->letter == 'g')
        digits = std::clamp(standard->precision.value_or(0), naturalDigits, kMaxDigits);
    AppendStandard(out, Decimal(value, digits), *standard, naturalDigits);
}

}  // namespace

void AppendInteger(std::string& out, bool negative, uint64_t bits, size_t bytes, std::string_view format)
{
    // Unsigned negation gives the right magnitude even for the lowest 64-bit integer, which has no
    // positive counterpart.
    const Decimal number(negative, negative ? 0 - bits : bits);
    const std::optional<StandardFormat> standard = ParseStandard(format);
    if (!standard)
        AppendPictured(out, number, format);
    else if (standard->letter == 'x')
        AppendHexadecimal(out, bits & (~uint64_t{0} >> (64 - 8 * bytes)), *standard);
    else
        AppendStandard(out, number, *standard, kMaxDigits);
}

void AppendReal(std::string& out, float value, std::string_view format)
{
    // Kept apart from the double overload, since 0.1f widened to double and shown with 15 digits
    // would be 0.100000001490116.
    AppendFloating(out, value, format, 7);
}

void AppendReal(std::string& out, double value, std::string_view format)
{
    AppendFloating(out, value, format, 15);
}

void AppendVector(std::string& out, const float* components, int count, std::string_view format)
{
    out += '(';
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += ", ";
        // Without a format each component has one decimal, so whole numbers still show as "1.0".
        AppendReal(out, components[i], format.empty() ? "f1" : format);
    }
    out += ')';
}

}  // namespace engine::format_detail
