#pragma once

#include "kits/widgets/tween/Tween.h"

namespace kits {

class Element;

// Each Begin starts from the present value: see ValueTween::BeginTowards.

// Fades the widget or panel on its object, or else the first one below it.
class TweenAlpha : public ValueTween<float> {
    TYPE(TweenAlpha, Tween);

public:
    TweenAlpha() : ValueTween(1) {}
    static Ref<TweenAlpha> Begin(SceneObject& object, float duration, float alpha)
    {
        return BeginTowards<TweenAlpha>(object, duration, alpha);
    }

    float GetValue() const override;
    void SetValue(const float& alpha) override;

private:
    Ref<Element> Target() const;
};

// Colours the widget on its object, or else the first one below it.
class TweenColor : public ValueTween<Color> {
    TYPE(TweenColor, Tween);

public:
    TweenColor() : ValueTween(Color::White()) {}
    static Ref<TweenColor> Begin(SceneObject& object, float duration, Color color)
    {
        return BeginTowards<TweenColor>(object, duration, color);
    }

    Color GetValue() const override;
    void SetValue(const Color& color) override;
};

// Anchors would undo it: anchor a parent, and move the child.
class TweenPosition : public ValueTween<Vec3> {
    TYPE(TweenPosition, Tween);

public:
    TweenPosition() : ValueTween(kZero) {}
    static Ref<TweenPosition> Begin(SceneObject& object, float duration, Vec3 position)
    {
        return BeginTowards<TweenPosition>(object, duration, position);
    }

    void SetInWorldSpace(bool inWorldSpace) { m_IsInWorldSpace = inWorldSpace; }
    Vec3 GetValue() const override;
    void SetValue(const Vec3& position) override;

private:
    bool m_IsInWorldSpace = false;
};

// Between Euler angles, so that it can make whole turns.
class TweenRotation : public ValueTween<Vec3> {
    TYPE(TweenRotation, Tween);

public:
    TweenRotation() : ValueTween(kZero) {}
    static Ref<TweenRotation> Begin(SceneObject& object, float duration, Vec3 degrees)
    {
        return BeginTowards<TweenRotation>(object, duration, degrees);
    }

    Vec3 GetValue() const override { return GetTransform().LocalEulerAngles(); }
    void SetValue(const Vec3& degrees) override { GetTransform().SetLocalEulerAngles(degrees); }
};

class TweenScale : public ValueTween<Vec3> {
    TYPE(TweenScale, Tween);

public:
    TweenScale() : ValueTween(kOne) {}
    static Ref<TweenScale> Begin(SceneObject& object, float duration, Vec3 scale)
    {
        return BeginTowards<TweenScale>(object, duration, scale);
    }

    Vec3 GetValue() const override { return GetTransform().LocalScale(); }
    void SetValue(const Vec3& scale) override { GetTransform().SetLocalScale(scale); }
};

}  // namespace kits
