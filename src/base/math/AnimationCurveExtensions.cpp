/*
 * Derives new curves by copying the keys of a curve and changing the copies; SmoothAllTangents
 * alone alters the curve it is given. The bar chart is built from keys with an infinite
 * in-tangent, which hold the value before them until their own time and then jump.
 */
#include "base/math/AnimationCurveExtensions.h"

namespace grumm::AnimationCurveExtensions {

namespace {

// A step stays a step.
float Mirrored(float tangent)
{
    return std::isinf(tangent) ? tangent : -tangent;
}

Keyframe Step(float time, float value)
{
    return {time, value, kInfinity, 0};
}

}  // namespace

Curve Offset(const Curve& curve, float xOffset, float yOffset)
{
    std::vector<Keyframe> keys = curve.Keys();
    for (Keyframe& key : keys) {
        key.time += xOffset;
        key.value += yOffset;
    }
    return Curve(std::move(keys));
}

Curve MirrorY(const Curve& curve)
{
    std::vector<Keyframe> keys = curve.Keys();
    for (Keyframe& key : keys)
        key = {key.time, -key.value, Mirrored(key.inTangent), Mirrored(key.outTangent)};
    // Copying the curve first keeps what it holds besides its keys, unlike the fresh curve that
    // Offset returns.
    Curve mirrored = curve;
    mirrored.SetKeys(std::move(keys));
    return mirrored;
}

void SmoothAllTangents(Curve& curve)
{
    for (int index = 0; index < curve.KeyCount(); ++index)
        curve.SmoothTangents(index);
}

float AreaUnderCurve(const Curve& curve, float xStart, float xLength, int samples)
{
    if (samples < 1)
        return 0;
    const float step = xLength / static_cast<float>(samples);
    // Each position is computed from its index, so rounding errors do not add up along the curve.
    const auto heightAt = [&](int sample) { return curve.Evaluate(xStart + static_cast<float>(sample) * step); };
    float area = 0;
    for (int sample = 0; sample < samples; ++sample)
        area += step * (heightAt(sample) + heightAt(sample + 1)) * 0.5f;
    return area;
}

Curve CreateBarChart(const Curve& curve, float barWidth)
{
    constexpr float kLeadIn = 0.01f;
    const std::vector<Keyframe>& bars = curve.Keys();
    std::vector<Keyframe> steps;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        steps.push_back(Step(bars[i].time - barWidth * 0.5f, bars[i].value));
        // A bar drops to 0 only before a gap. Keys at 1, 2 and 5 with width 1 give steps at 0.5,
        // 1.5, 2.5 (to 0), 4.5 and 5.5 (to 0).
        if (i + 1 == bars.size() || bars[i + 1].time - bars[i].time > barWidth)
            steps.push_back(Step(bars[i].time + barWidth * 0.5f, 0));
    }
    // Gives the first bar a 0 to rise from.
    if (!steps.empty())
        steps.push_back(Step(steps.front().time - kLeadIn, 0));
    return Curve(std::move(steps));
}

}  // namespace grumm::AnimationCurveExtensions
