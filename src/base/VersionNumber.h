#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

// A dotted version such as 2.13.1, compared part by part; "1.0" is less than "1.0.0". A part that is not a 32-bit
// integer is logged and makes the version invalid, and every comparison with it is answered by InvalidResponseMode.
class VersionNumber {
public:
    enum class FallbackResult { GreaterThan, LessThan, EqualTo };

    // An empty text is version "0".
    VersionNumber(std::string_view text = {});
    VersionNumber(const std::string& text) : VersionNumber(std::string_view(text)) {}
    VersionNumber(const char* text) : VersionNumber(std::string_view(text ? text : "")) {}

    bool IsValid() const { return m_IsValid; }
    const std::vector<int>& Components() const { return m_Components; }
    const std::string& ToString() const { return m_VersionString; }
    operator const std::string&() const { return m_VersionString; }
    std::size_t GetHashCode() const;

    bool Equals(const VersionNumber& other) const { return Compare(other) == FallbackResult::EqualTo; }
    friend bool operator==(const VersionNumber& a, const VersionNumber& b) { return a.Equals(b); }
    friend bool operator<(const VersionNumber& a, const VersionNumber& b)
    {
        return a.Compare(b) == FallbackResult::LessThan;
    }
    friend bool operator>(const VersionNumber& a, const VersionNumber& b)
    {
        return a.Compare(b) == FallbackResult::GreaterThan;
    }

    // EqualTo until it is set.
    static FallbackResult InvalidResponseMode();
    static void SetInvalidResponseMode(FallbackResult mode);

    // A self-check of the comparisons.
    static bool RunVersioNumberTests();

private:
    FallbackResult Compare(const VersionNumber& other) const;

    std::string m_VersionString;
    std::vector<int> m_Components;
    bool m_IsValid = true;
};

}  // namespace grumm
