#pragma once

#include "Prelude.h"
#include "bundles/resman/Context.h"

namespace grumm {

class EndlessSubTheme;
class EndlessTheme;
class EndlessThemePackage;

// Addresses the transition of a theme package, or one of its sub-themes in the main or the alternate variant.
class EndlessThemeDescriptor {
public:
    RECORD(EndlessThemeDescriptor);

    static EndlessThemeDescriptor CreateTransition();
    static EndlessThemeDescriptor CreateTheme(int themeIndex, int subThemeIndex, bool isAltTheme);

    bool IsTransition() const { return _isTransition; }
    int ThemeIndex() const { return _themeIndex; }
    int SubThemeIndex() const { return _subThemeIndex; }
    bool IsAltTheme() const { return _isAltTheme; }

    // These two throw for the transition.
    EndlessTheme& GetTheme(EndlessThemePackage& package) const;
    EndlessSubTheme& GetSubTheme(EndlessThemePackage& package) const;
    const Context& GetThemeContext(EndlessThemePackage& package) const;
    const std::string& GetEffectsName(EndlessThemePackage& package) const;
    // Transitions add nothing to the difficulty of a run.
    float GetDifficultyDistanceScale() const { return _isTransition ? 0.0f : 1.0f; }

    // In either variant.
    bool IsSameSubTheme(const EndlessThemeDescriptor& other) const;
    bool IsEqualTo(const EndlessThemeDescriptor& other) const;
    bool IsValidForThemePackage(const EndlessThemePackage& package) const;

    std::string ToJson() const;
    // Nothing unless the text is an object with all four members.
    static std::optional<EndlessThemeDescriptor> FromJson(std::string_view text);
    std::string ToString(EndlessThemePackage& package) const;

private:
    bool _isTransition = false;
    int _themeIndex = -1;
    int _subThemeIndex = -1;
    bool _isAltTheme = false;
};

}  // namespace grumm
