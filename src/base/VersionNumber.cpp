/*
 * Parses dotted text into a list of integers and orders versions by those lists. The constructor
 * keeps the text and goes on past a bad part, so each one is logged. The equality and ordering
 * operators go through Compare, which answers from one shared mode when either side is invalid.
 */
#include "base/VersionNumber.h"

#include "Prelude.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace grumm {

namespace {

Static<VersionNumber::FallbackResult> s_InvalidResponseMode{VersionNumber::FallbackResult::EqualTo};

}  // namespace

VersionNumber::VersionNumber(std::string_view text) : m_VersionString(text.empty() ? "0" : text)
{
    for (const std::string& part : Split(m_VersionString, '.')) {
        const std::optional<int> component = ParseInt(part);
        // A bad part keeps its place as 0: "1.x.3" gives 1, 0, 3 and is marked invalid.
        m_Components.push_back(component.value_or(0));
        if (component)
            continue;
        m_IsValid = false;
        Log::Error(Format("Format Exception: Unable to parse component {0} of version number string {1}", part, text));
    }
}

std::size_t VersionNumber::GetHashCode() const
{
    std::size_t hash = 0;
    // The + 1 makes a zero part count: "1" hashes to 2, but "1.0" to 2 * 31 + 0 + 1 = 63.
    for (const int component : m_Components)
        hash = hash * 31 + static_cast<std::size_t>(component) + 1;
    return hash;
}

VersionNumber::FallbackResult VersionNumber::Compare(const VersionNumber& other) const
{
    if (!m_IsValid || !other.m_IsValid)
        return InvalidResponseMode();
    if (m_Components == other.m_Components)
        return FallbackResult::EqualTo;
    // Vectors compare element by element as numbers, so 1.9 is less than 1.10.
    return m_Components < other.m_Components ? FallbackResult::LessThan : FallbackResult::GreaterThan;
}

VersionNumber::FallbackResult VersionNumber::InvalidResponseMode()
{
    return *s_InvalidResponseMode;
}

void VersionNumber::SetInvalidResponseMode(FallbackResult mode)
{
    *s_InvalidResponseMode = mode;
}

bool VersionNumber::RunVersioNumberTests()
{
    const auto precedes = [](const VersionNumber& a, const VersionNumber& b) { return a < b && b > a && a != b; };
    return precedes("1.0.0", "2.0.0") && precedes("1.0.0", "1.1.0") && precedes("1.0.0", "1.0.1") &&
           precedes("1.0", "1.0.0.1") && precedes("1.0.0", "2.0") && VersionNumber("1.0").Equals("1.0");
}

}  // namespace grumm
