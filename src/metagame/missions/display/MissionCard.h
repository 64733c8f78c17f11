#pragma once

#include "kits/widgets/tween/Tweens.h"
#include "metagame/missions/Mission.h"

namespace kits {
class Button;
class Element;
class Grid;
class Label;
class Sprite;
}  // namespace kits

namespace grumm {

class ClippedProgressBar;

// A point or a gem that flies off its card, and is then gone.
class MissionPointBall : public Component {
    TYPE(MissionPointBall, Component);

public:
    void TweenPoint(Callback<> onLanded);

private:
    void OnActivated() override;
    void Finish();

    Ref<Tween> m_PrimaryTween;  // the flight
    std::vector<Ref<Tween>> m_OtherTweens;
    Callback<> m_Callback;
};

// Shows one mission: its text, its progress, and a ball for each point that it is worth.
class MissionCard : public Component {
    TYPE(MissionCard, Component);

public:
    // Without `onSkip` it has no skip button.
    void Init(const MissionPtr& mission, const Callback<>& onSkip, bool showComplete);
    const MissionPtr& MissionData() const { return m_Mission; }
    void SetCardOnTop(bool onTop);

    // The next ball that has not flown, and a rare mission's gem; empty when there is none.
    Ref<SceneObject> GetPointBall() const;
    Ref<SceneObject> GetGem() const;

    void SetPosition(Vec3 position);
    Vec3 GetCardPos() const { return GetTransform().LocalPosition(); }
    void SetAlpha(float alpha) { m_AlphaTween->SetValue(alpha); }
    void Darken(float alpha);
    void TweenPosition(Vec3 from, Vec3 to, float delay, const Callback<>& onComplete);
    // A negative start stands for the present alpha.
    void TweenAlpha(float from, float to, float delay, const Callback<>& onComplete);
    // Fades and moves away, and is destroyed.
    void TransitionOut(float alphaTime, float moveTime, Vec3 endPosition);

private:
    void ShowProgress(bool showComplete);
    void ShowBalls();
    void DestroySelf() { Destroy(GetObject()); }

    Ref<kits::TweenAlpha> m_AlphaTween;
    Ref<kits::TweenPosition> m_PositionTween;
    Ref<Sprite> m_CardColourSprite;
    Color m_NormalColour = Color::White();
    Color m_RareColour = Color::White();
    Ref<SceneObject> m_RareCorner;
    Ref<SceneObject> m_Particles;
    Ref<Label> m_GoalLabel;
    Ref<Label> m_ProgressLabel;
    Ref<Sprite> m_Sprite;
    Ref<ClippedProgressBar> m_ProgressBar;
    Ref<Button> m_SkipButton;
    Ref<Sprite> m_Darken;
    Ref<Grid> m_BallGrid;  // each child holds an "Anchor" with a MissionPointBall
    MissionPtr m_Mission;
};

}  // namespace grumm
