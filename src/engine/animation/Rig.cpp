/*
 * Blends clips onto transforms, starting from their rest poses. Bind resolves a clip's tracks to
 * indices into m_Bones; after that, each round is one Add per clip, which sums weighted values in
 * the channels, and one Apply, which writes the results and clears the sums.
 */
#include "engine/animation/Rig.h"

namespace engine {
namespace {

Ref<Transform> FindBone(Transform& root, std::string_view path)
{
    if (path == ".")
        return root;
    // The exact path wins over a descendant found elsewhere below the root.
    const Ref<Transform> atPath = root.Find(path);
    return atPath ? atPath : root.FindDescendant(path);
}

}  // namespace

Rig::Binding Rig::Bind(const AnimationClip& clip, Transform& root)
{
    Binding binding;
    for (const auto& [path, curves] : clip.Tracks()) {
        const Ref<Transform> bone = FindBone(root, path);
        // The -1 keeps the binding in step with the tracks, since Add walks both side by side. A
        // binding therefore fits only the clip that it was made from.
        binding.push_back(bone ? IndexOf(*bone) : -1);
    }
    return binding;
}

int Rig::IndexOf(Transform& transform)
{
    // Clips that move the same transform must share its bone, or their weights would not add up.
    // Bones are never removed, so the indices in older bindings stay valid.
    const auto known = std::ranges::find_if(m_Bones, [&](const Bone& bone) { return bone.transform == &transform; });
    const auto index = static_cast<int>(known - m_Bones.begin());
    if (known == m_Bones.end())
        m_Bones.push_back(
            {transform, {transform.LocalPosition()}, {transform.LocalRotation()}, {transform.LocalScale()}});
    return index;
}

template <class T>
void Rig::Channel<T>::Add(T value, float share)
{
    // A rotation has two quaternions; summing opposite ones would go the long way round.
    if constexpr (std::is_same_v<T, Quat>)
        value = glm::dot(value, sum) < 0 ? -value : value;
    sum += value * share;
    weight += share;
}

template <class T>
std::optional<T> Rig::Channel<T>::Take()
{
    const bool isKeyed = weight > 0;
    // The first round without keys still gives a value, the rest pose at full share. After that
    // the channel is silent, and other code can move the transform.
    if (!std::exchange(wasKeyed, isKeyed) && !isKeyed)
        return std::nullopt;
    // Weights that come to 0.75 take a quarter of the rest pose. Add raises the weight as well, so
    // it is cleared only afterwards.
    Add(rest, 1 - weight);
    weight = 0;
    return std::exchange(sum, rest * 0.0f);
}

void Rig::Bone::Add(const PoseCurves& curves, bool isRelative, float time, float weight)
{
    if (!curves.position.IsEmpty())
        position.Add((isRelative ? position.rest : kZero) + curves.position.Evaluate(time), weight);
    if (!curves.rotation.IsEmpty())
        rotation.Add((isRelative ? rotation.rest : kNoRotation) * FromEuler(curves.rotation.Evaluate(time)), weight);
    if (!curves.scale.IsEmpty())
        scale.Add((isRelative ? scale.rest : kOne) * curves.scale.Evaluate(time), weight);
}

void Rig::Bone::Apply()
{
    if (const std::optional<Vec3> blended = position.Take())
        transform->SetLocalPosition(*blended);
    // A weighted sum of unit quaternions is in general shorter than 1.
    if (const std::optional<Quat> blended = rotation.Take())
        transform->SetLocalRotation(Normalized(*blended));
    if (const std::optional<Vec3> blended = scale.Take())
        transform->SetLocalScale(*blended);
}

void Rig::Add(const AnimationClip& clip, const Binding& binding, float time, float weight)
{
    auto bone = binding.begin();
    for (const auto& [path, curves] : clip.Tracks()) {
        if (*bone >= 0)
            m_Bones[*bone].Add(curves, clip.IsRelative(), time, weight);
        ++bone;
    }
}

void Rig::Apply()
{
    for (Bone& bone : m_Bones) {
        if (bone.transform)
            bone.Apply();
    }
}

}  // namespace engine
