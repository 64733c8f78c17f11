/*
 * Plays clips on the transforms below an object, blending them by weight. One state, the leader,
 * fades in while the others fade out, and a queue holds what follows it. Each frame AdvanceAll
 * moves every playing player through the same steps: fade, time, pose, then events. The leader and
 * the queue point into m_States, so a state has to be stopped before it is removed.
 */
#include "engine/animation/AnimationPlayer.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Scratch.h"

namespace engine {
namespace {

Static<std::vector<Ref<AnimationPlayer>>> s_Active;

const FrameTask kAdvance("Animation", FrameTask::Phase::Animation, &AnimationPlayer::AdvanceAll);

// Searches all components of one object before going up to its parent, so the nearest object wins,
// and within it the first component that has the method.
Component* FindReceiver(Transform& from, std::string_view method)
{
    for (Ref<Transform> place = from; place; place = place->Parent()) {
        for (const std::unique_ptr<Component>& component : place->GetObject().Components()) {
            if (component->GetType().FindMethod(method))
                return component.get();
        }
    }
    return nullptr;
}

void Fire(const AnimationEvent& event, const AnimationClip& clip, Transform& from)
{
    Component* receiver = FindReceiver(from, event.call);
    if (!receiver)
        throw ContentError("The event " + event.call + " of the clip " + clip.Name() + " has no receiver");
    CallByName(*receiver, event.call, event.args);
}

}  // namespace

DESCRIBE(AnimationPlayer)
{
    FIELD(m_Clip);
    FIELD(m_Clips);
    FIELD(m_WrapMode);
    FIELD(m_PlayOnActivation);
    METHOD(PlayClip);
}

void AnimationPlayer::OnLoaded()
{
    m_States.clear();
    for (const auto& [name, clip] : m_Clips) {
        if (!clip)
            continue;
        // A clip without a name takes the key under which it is listed.
        if (clip->Name().empty())
            clip->SetName(name);
        m_States.push_back(std::make_unique<AnimationState>(name, clip));
    }
    SetDefaultClip(m_Clip);
}

void AnimationPlayer::OnActivated()
{
    s_Active->push_back(this);
    // A clip that is already playing is not interrupted by the default one.
    if (m_PlayOnActivation && !IsPlaying())
        Play();
}

void AnimationPlayer::OnDeactivated()
{
    std::erase(*s_Active, this);
    Stop();
}

void AnimationPlayer::SetDefaultClip(const Ref<AnimationClip>& clip)
{
    m_Clip = clip;
    // Compares the clip itself, not its name, so one that is already listed under another name is
    // not added twice.
    if (clip && !NameOfClip(clip))
        AddClip(clip, clip->Name());
}

void AnimationPlayer::AddClip(const Ref<AnimationClip>& clip, std::string_view name)
{
    // Adding the same clip again leaves its state alone, even in the middle of playing.
    if (GetClip(name) == clip)
        return;
    // Made before the removal because it keeps its own copy of the name, and the view passed in
    // may point into the state that is about to go.
    auto state = std::make_unique<AnimationState>(std::string(name), clip);
    RemoveClip(state->Name());
    m_Clips[state->Name()] = state->Clip();
    m_States.push_back(std::move(state));
}

void AnimationPlayer::RemoveClip(std::string_view name)
{
    // Takes the state out of the queue and the lead while it still exists; afterwards both would
    // point to a destroyed one.
    Stop(name);
    m_Clips.erase(std::string(name));
    std::erase_if(m_States, [removed = Find(name)](const auto& state) { return state.get() == removed; });
}

Ref<AnimationClip> AnimationPlayer::GetClip(std::string_view name) const
{
    const AnimationState* state = Find(name);
    return state ? state->Clip() : nullptr;
}

AnimationState* AnimationPlayer::Find(std::string_view name) const
{
    const auto found = std::ranges::find(m_States, name, &AnimationState::Name);
    return found == m_States.end() ? nullptr : found->get();
}

const std::string* AnimationPlayer::NameOfClip(const Ref<AnimationClip>& clip) const
{
    const auto found = std::ranges::find(m_States, clip, &AnimationState::Clip);
    return found == m_States.end() ? nullptr : &(*found)->Name();
}

bool AnimationPlayer::Play()
{
    const std::string* name = m_Clip ? NameOfClip(m_Clip) : nullptr;
    return name && Play(*name);
}

// Replaces whatever was queued. An unknown name returns false and changes nothing.
bool AnimationPlayer::CrossFade(std::string_view name, float seconds)
{
    AnimationState* state = Find(name);
    if (!state)
        return false;
    m_Queue.clear();
    Lead(*state, seconds);
    return true;
}

bool AnimationPlayer::CrossFadeQueued(std::string_view name, float seconds)
{
    AnimationState* state = Find(name);
    if (!state)
        return false;
    m_Queue.push_back({state, seconds});
    // Starts the clip at once if nothing is leading or the leader has ended; otherwise it waits
    // its turn.
    StartNext(0);
    return true;
}

void AnimationPlayer::Stop()
{
    for (const auto& state : m_States)
        state->Stop();
    m_Leader = nullptr;
    m_Queue.clear();
}

void AnimationPlayer::Stop(std::string_view name)
{
    AnimationState* state = Find(name);
    if (!state)
        return;
    // Comes before StartNext below, which could otherwise start the same clip again.
    std::erase_if(m_Queue, [&](const Queued& queued) { return queued.state == state; });
    if (m_Leader == state) {
        // What was fading in its favour goes with it.
        Lead(*state, 0);
        m_Leader = nullptr;
    }
    state->Stop();
    StartNext(0);
}

void AnimationPlayer::Rewind()
{
    for (const auto& state : m_States)
        Rewind(state->Name());
}

void AnimationPlayer::Rewind(std::string_view name)
{
    if (AnimationState* state = Find(name)) {
        state->m_Time = state->m_EndedAt = 0;
        state->m_IsFresh = true;
    }
}

bool AnimationPlayer::IsPlaying() const
{
    return std::ranges::any_of(m_States, &AnimationState::IsPlaying);
}

bool AnimationPlayer::IsPlaying(std::string_view name) const
{
    const AnimationState* state = Find(name);
    return state && state->IsPlaying();
}

void AnimationPlayer::Sample()
{
    if (!m_Leader)
        return;
    for (const auto& state : m_States) {
        if (state->m_Weight <= 0 || !state->Clip())
            continue;
        // Bound on first use and kept with the state, so later frames skip that work.
        if (!state->m_Binding)
            state->m_Binding = m_Rig.Bind(*state->Clip(), GetTransform());
        m_Rig.Add(*state->Clip(), *state->m_Binding, state->PoseTime(m_WrapMode), state->m_Weight);
    }
    m_Rig.Apply();
}

void AnimationPlayer::AdvanceAll()
{
    // An event may switch players on and off.
    Scratch<Ref<AnimationPlayer>> players;
    players.assign(s_Active->begin(), s_Active->end());
    for (const Ref<AnimationPlayer>& player : players) {
        if (player && player->IsPlaying())
            Guarded(player.Get(), [&] { player->Advance(Time::Delta()); });
    }
}

// With no leader there is nothing to fade from, so the fade is cut to 0. The closing call then
// gives this state its full weight and stops the others at once; with a fade still to run it
// changes no weight.
void AnimationPlayer::Lead(AnimationState& state, float fade)
{
    m_FadeLeft = m_Leader ? fade : 0;
    m_Leader = state;
    state.Start();
    AdvanceFade(0);
}

void AnimationPlayer::Advance(float elapsed)
{
    AdvanceFade(elapsed);
    AdvanceStates(elapsed);
    Sample();
    // Comes last so that handlers see the new pose, and so that they may start, stop or remove
    // clips without disturbing the loop over the states.
    FireDueEvents();
}

void AnimationPlayer::AdvanceStates(float elapsed)
{
    float leftOver = 0;
    for (const auto& state : m_States) {
        const float unused = state->IsPlaying() ? state->Advance(elapsed, m_WrapMode, m_DueEvents) : 0;
        if (m_Leader == state.get())
            leftOver = unused;
    }
    // Waits until the loop is over, or a queued state further down the list could be advanced
    // twice in one frame. If the leader ends 0.03 seconds before the frame does, the next clip is
    // advanced by those 0.03.
    StartNext(leftOver);
    // A clip shorter than its own fade still ends in its own last pose.
    if (m_Leader && !m_Leader->IsPlaying())
        AdvanceFade(m_FadeLeft);
}

// Moves every weight by the same share of its way, so that they keep summing to 1 and all arrive together.
void AnimationPlayer::AdvanceFade(float elapsed)
{
    // Also true when no fade is left, which keeps the division below from dividing by 0. With 0.4
    // left and 0.1 elapsed the share is 0.25: the leader goes from 0 to 0.25 and the other from 1
    // to 0.75. The next 0.1 is a third of the remaining 0.3 and brings both to 0.5.
    const bool arrives = elapsed >= m_FadeLeft;
    const float share = arrives ? 1 : elapsed / m_FadeLeft;
    m_FadeLeft = arrives ? 0 : m_FadeLeft - elapsed;
    for (const auto& state : m_States) {
        if (m_Leader == state.get())
            state->m_Weight = arrives ? 1 : Lerp(state->m_Weight, 1, share);
        else if (!arrives)
            state->m_Weight *= 1 - share;
        else if (state->IsPlaying())
            state->Stop();
        else
            state->m_Weight = 0;
    }
}

// Calls itself with the time the new clip did not use, so several very short clips can pass in one
// frame. It ends because each call takes one entry from the queue.
void AnimationPlayer::StartNext(float leftOver)
{
    if (m_Queue.empty() || (m_Leader && m_Leader->IsPlaying()))
        return;
    const Queued next = m_Queue.front();
    m_Queue.erase(m_Queue.begin());
    // The clip may have been played before and would otherwise go on from where it stood.
    Rewind(next.state->Name());
    Lead(*next.state, next.fade);
    if (leftOver > 0)
        StartNext(next.state->Advance(leftOver, m_WrapMode, m_DueEvents));
}

void AnimationPlayer::FireDueEvents()
{
    for (const AnimationState::DueEvent& due : m_DueEvents) {
        // Asked anew for each event, since the handler of an earlier one may have destroyed this
        // player.
        if (due.clip && IsAlive())
            Guarded(this, [&] { Fire(*due.event, *due.clip, GetTransform()); });
    }
    m_DueEvents.clear();
}

}  // namespace engine
