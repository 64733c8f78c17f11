/*
 * Turns a small value of two flags and two indices into the themes, contexts and names of a
 * package. The descriptor holds no pointer, so it can be saved as JSON and looked up later in
 * whichever package is passed in. Lookups throw on an index that the package lacks, so a
 * descriptor from a save should first pass IsValidForThemePackage.
 */
#include "endless/themes/EndlessThemeDescriptor.h"

#include "base/json/SavedRecord.h"
#include "endless/themes/EndlessThemePackage.h"

namespace grumm {

namespace {

// The index is signed, so that the -1 of an unset descriptor is caught here too.
template <class T>
T& At(std::span<T> items, int index)
{
    if (index < 0 || index >= std::ssize(items))
        throw std::out_of_range(Format("The theme package has no entry {0}", index));
    return items[index];
}

}  // namespace

// FromJson compares the size of a saved text with the number of fields here. A field added to this
// list makes it turn down texts saved with four.
DESCRIBE(EndlessThemeDescriptor)
{
    FIELD(_isTransition);
    FIELD(_themeIndex);
    FIELD(_subThemeIndex);
    FIELD(_isAltTheme);
}

// Both indices stay at -1, so it matches no real sub-theme and is not valid for a package.
EndlessThemeDescriptor EndlessThemeDescriptor::CreateTransition()
{
    EndlessThemeDescriptor transition;
    transition._isTransition = true;
    return transition;
}

EndlessThemeDescriptor EndlessThemeDescriptor::CreateTheme(int themeIndex, int subThemeIndex, bool isAltTheme)
{
    EndlessThemeDescriptor theme;
    theme._themeIndex = themeIndex;
    theme._subThemeIndex = subThemeIndex;
    theme._isAltTheme = isAltTheme;
    return theme;
}

EndlessTheme& EndlessThemeDescriptor::GetTheme(EndlessThemePackage& package) const
{
    return At(package.Themes(), _themeIndex);
}

EndlessSubTheme& EndlessThemeDescriptor::GetSubTheme(EndlessThemePackage& package) const
{
    return At(GetTheme(package).SubThemes(), _subThemeIndex);
}

const Context& EndlessThemeDescriptor::GetThemeContext(EndlessThemePackage& package) const
{
    // The transition has to be dealt with first, as GetSubTheme would throw for it.
    if (_isTransition)
        return package.Transition().ThemeContext();
    const EndlessSubTheme& subTheme = GetSubTheme(package);
    return _isAltTheme ? subTheme.ThemeContextAlt() : subTheme.ThemeContext();
}

const std::string& EndlessThemeDescriptor::GetEffectsName(EndlessThemePackage& package) const
{
    return _isTransition ? package.Transition().EffectsName() : GetSubTheme(package).EffectsName();
}

bool EndlessThemeDescriptor::IsSameSubTheme(const EndlessThemeDescriptor& other) const
{
    return _themeIndex == other._themeIndex && _subThemeIndex == other._subThemeIndex;
}

bool EndlessThemeDescriptor::IsEqualTo(const EndlessThemeDescriptor& other) const
{
    // The transition flag is not compared: the indices of -1 already tell a transition from a real
    // theme.
    return IsSameSubTheme(other) && _isAltTheme == other._isAltTheme;
}

bool EndlessThemeDescriptor::IsValidForThemePackage(const EndlessThemePackage& package) const
{
    // The order matters, because the theme index must be known to be in range before it is used to
    // reach the sub-themes. With two themes, an index of 2 stops at the second test.
    return _themeIndex >= 0 && _themeIndex < std::ssize(package.Themes()) && _subThemeIndex >= 0 &&
           _subThemeIndex < std::ssize(package.Themes()[_themeIndex].SubThemes());
}

std::string EndlessThemeDescriptor::ToJson() const
{
    return SaveRecord(*this).Dump();
}

std::optional<EndlessThemeDescriptor> EndlessThemeDescriptor::FromJson(std::string_view text)
{
    // Text that does not parse becomes an empty value, which then fails the size test.
    const Json saved = Json::Parse(text).value_or(Json());
    if (saved.Size() != StaticType().Fields().size())
        return std::nullopt;
    return LoadRecord<EndlessThemeDescriptor>(text);
}

std::string EndlessThemeDescriptor::ToString(EndlessThemePackage& package) const
{
    if (_isTransition)
        return "Transition";
    return Format("Theme:{0} SubTheme:{1} IsAlt:{2}", GetTheme(package).Identifier(),
                  GetSubTheme(package).SubThemeName(), _isAltTheme);
}

}  // namespace grumm
