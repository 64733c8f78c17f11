/*
 * Converts both colours to hue, saturation and brightness, fills in what either lacks from the
 * other, blends, and converts back through one formula per channel. Alpha is blended directly.
 */
#include "presentation/effects/ColorBlend.h"

namespace grumm {
namespace {

struct HSB {
    explicit HSB(Color color) : brightness(std::max({color.r, color.g, color.b}))
    {
        const float spread = brightness - std::min({color.r, color.g, color.b});
        // Grey and black keep zero hue and saturation, and the divisions below never meet a zero.
        if (spread <= 0)
            return;
        saturation = spread / brightness;
        if (color.r == brightness)
            hue = 60 * (color.g - color.b) / spread;
        else if (color.g == brightness)
            hue = 120 + 60 * (color.b - color.r) / spread;
        else
            hue = 240 + 60 * (color.r - color.g) / spread;
    }

    void BorrowWhatItLacks(const HSB& other)
    {
        // Black takes the saturation too, so red fading to black stays pure red as it darkens,
        // while grey takes only the hue.
        if (saturation == 0)
            hue = other.hue;
        if (brightness == 0)
            saturation = other.saturation;
    }

    // A channel is full within 60 degrees of its own hue, and least from 120 on.
    float Channel(float channelHue) const
    {
        // For hue 30 at full saturation and brightness, red is 30 degrees away and gives 1, green
        // is 90 away and gives 0.5, and blue is 150 away and gives 0.
        return brightness * (1 - saturation * InverseLerp(60, 120, std::abs(DeltaAngle(hue, channelHue))));
    }

    float hue = 0;  // degrees
    float saturation = 0;
    float brightness;
};

}  // namespace

Color LerpHSB(Color from, Color to, float t)
{
    HSB blend(from);
    HSB end(to);
    blend.BorrowWhatItLacks(end);
    end.BorrowWhatItLacks(blend);
    blend.hue = LerpAngle(blend.hue, end.hue, t);
    blend.saturation = Lerp(blend.saturation, end.saturation, t);
    blend.brightness = Lerp(blend.brightness, end.brightness, t);
    return {blend.Channel(0), blend.Channel(120), blend.Channel(240), Lerp(from.a, to.a, t)};
}

}  // namespace grumm
