#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"

// Hints on how an authoring tool should show a field. They do nothing in the game.
namespace grumm {

struct ReadOnlyAttribute {};

// A slider with two knobs.
struct MinMaxRangeAttribute {
    float minLimit = 0;
    float maxLimit = 0;
};

// Any combination of an enumeration's values.
struct EnumFlagsAttribute {
    const EnumNames* propType = nullptr;
};

// A date without a time of day.
struct DateTimeProperty {
    explicit DateTimeProperty(DateTime date) : Year(date.Year()), Month(date.Month()), Day(date.Day()) {}

    // Its midnight, UTC.
    DateTime Time() const { return {Year, Month, Day, 0, 0, 0, DateTime::Kind::Utc}; }
    // In seconds.
    int GetEpoch() const { return TruncateToInt((Time() - DateTime::Epoch()).TotalSeconds()); }

    int Year;
    int Month;
    int Day;
};

// An integer that is edited as a fixed-point number; the second within limits.
struct FxMathFloat {};
struct FxMathRange {
    float leftValue = 0;
    float rightValue = 0;
};

// How an IntegerAnimCurve is plotted.
struct IntegerAnimCurveAttribute {
    IntegerAnimCurveAttribute(float r, float g, float b) : curveColor(r, g, b) {}
    IntegerAnimCurveAttribute(float timeMin, float timeMax, float valueMin, float valueMax)
        : IntegerAnimCurveAttribute(0, 1, 0, timeMin, timeMax, valueMin, valueMax)
    {
    }
    IntegerAnimCurveAttribute(float r, float g, float b, float timeMin, float timeMax, float valueMin, float valueMax)
        : curveColor(r, g, b), ranges(Rect::FromMinMax({timeMin, valueMin}, {timeMax, valueMax}))
    {
    }

    Color curveColor;
    Rect ranges;
};

// The same, for times and values in fixed point.
struct FxMathAnimCurveAttribute : IntegerAnimCurveAttribute {
    using IntegerAnimCurveAttribute::IntegerAnimCurveAttribute;
};

}  // namespace grumm
