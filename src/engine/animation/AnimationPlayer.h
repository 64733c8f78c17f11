#pragma once

#include "engine/animation/AnimationState.h"

namespace engine {

// Plays named clips on its object and those below it, in scaled time, between the routines and the late hooks. One clip
// leads at a time, while those before it fade out. A clip that ends or is stopped leaves its last pose. Deactivation
// stops everything. A name that it does not have is ignored.
class AnimationPlayer : public Component {
    TYPE(AnimationPlayer, Component);

public:
    static constexpr float kUsualFade = 0.3f;

    // What Play() plays, and what starts by itself on activation unless m_PlayOnActivation is off.
    const Ref<AnimationClip>& DefaultClip() const { return m_Clip; }
    void SetDefaultClip(const Ref<AnimationClip>& clip);
    // For clips that have no wrap mode of their own.
    WrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(WrapMode mode) { m_WrapMode = mode; }

    // Takes the place of another clip of that name.
    void AddClip(const Ref<AnimationClip>& clip, std::string_view name);
    void RemoveClip(std::string_view name);
    const OrderedMap<std::string, Ref<AnimationClip>>& Clips() const { return m_Clips; }
    Ref<AnimationClip> GetClip(std::string_view name) const;
    Ref<AnimationState> State(std::string_view name) const { return Find(name); }

    // These drop the queue, and answer whether there is such a clip. It goes on from the time that its state has.
    bool Play();
    bool Play(std::string_view name) { return CrossFade(name, 0); }
    bool CrossFade(std::string_view name, float seconds = kUsualFade);

    // The clip starts from its beginning when the leading one and those queued before it have ended, so never behind a
    // loop; at once when nothing is playing. It may be queued behind itself.
    bool PlayQueued(std::string_view name) { return CrossFadeQueued(name, 0); }
    bool CrossFadeQueued(std::string_view name, float seconds = kUsualFade);

    // Stopping also rewinds.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);

    // A clip that is fading out is playing, and a queued one is not yet.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Poses the transforms now, without moving time on.
    void Sample();

    // Once a frame, by the engine.
    static void AdvanceAll();

private:
    struct Queued {
        Ref<AnimationState> state;
        float fade;
    };

    void OnLoaded() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void PlayClip(std::string_view name) { Play(name); }

    AnimationState* Find(std::string_view name) const;
    const std::string* NameOfClip(const Ref<AnimationClip>& clip) const;
    void Lead(AnimationState& state, float fade);
    void Advance(float elapsed);
    void AdvanceStates(float elapsed);
    void AdvanceFade(float elapsed);
    void StartNext(float leftOver);
    void FireDueEvents();

    Ref<AnimationClip> m_Clip;
    OrderedMap<std::string, Ref<AnimationClip>> m_Clips;
    WrapMode m_WrapMode = WrapMode::Default;
    bool m_PlayOnActivation = true;

    std::vector<std::unique_ptr<AnimationState>> m_States;
    Ref<AnimationState> m_Leader;
    float m_FadeLeft = 0;
    std::vector<Queued> m_Queue;
    std::vector<AnimationState::DueEvent> m_DueEvents;
    Rig m_Rig;
};

}  // namespace engine
