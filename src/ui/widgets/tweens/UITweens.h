#pragma once

#include "Prelude.h"
#include "kits/widgets/tween/Tween.h"

namespace engine {
class Material;
}

namespace grumm {

// Fills the ProgressBar and the ClippedProgressBar on its object. A fixed one fills a whole bar in its duration, from
// empty, and ends when it reaches its end value.
class TweenProgress : public ValueTween<float> {
    TYPE(TweenProgress, Tween);

public:
    TweenProgress() : ValueTween(1) {}

    float GetValue() const override;
    void SetValue(const float& value) override;

private:
    void Apply(float factor, bool isFinished) override;

    bool m_Fixed = false;
};

// Fades a material's colour.
class TweenAlphaMaterial : public ValueTween<float> {
    TYPE(TweenAlphaMaterial, Tween);

public:
    TweenAlphaMaterial() : ValueTween(1) {}
    static Ref<TweenAlphaMaterial> Begin(SceneObject& object, float duration, float alpha)
    {
        return BeginTowards<TweenAlphaMaterial>(object, duration, alpha);
    }

    float GetValue() const override;
    void SetValue(const float& alpha) override;

    Ref<Material> m_Material;
};

// Slows the whole game down or speeds it up.
class TweenTime : public ValueTween<float> {
    TYPE(TweenTime, Tween);

public:
    TweenTime() : ValueTween(1) {}
    static Ref<TweenTime> Begin(SceneObject& object, float duration, float timeScale)
    {
        return BeginTowards<TweenTime>(object, duration, timeScale);
    }

    float GetValue() const override { return Time::Scale(); }
    void SetValue(const float& timeScale) override { Time::SetScale(timeScale); }
};

// Shows nothing: it is there to call its finished list after a while.
class TweenWait : public Tween {
    TYPE(TweenWait, Tween);

private:
    void Apply(float, bool) override {}
};

}  // namespace grumm
