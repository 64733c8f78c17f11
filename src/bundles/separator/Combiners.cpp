/*
 * Puts meshes and animation clips into the empty slots of a template, following the tables of the
 * database. Each combiner looks up the template's entry by its resource path, then walks the
 * entry's slots: a component path leads to the component, and an index leads to the table row that
 * names the replacement asset. A Pass carries what one such walk needs and collects its error. A
 * missing child or asset skips that slot and the walk goes on.
 */
#include "bundles/separator/Combiners.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/Strings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

namespace {

// One combiner's pass over one template. What is not found is empty, and leaves its error behind.
struct Pass {
    // Walks down one name at a time from the top object. An empty path splits into no names, so
    // the top itself is searched; once a name is not found, child stays null through the remaining
    // names. A later failure overwrites the error of an earlier one.
    template <class T>
    Ref<T> FindSlot(std::string_view childPath, std::string_view kind)
    {
        Transform* child = &object.GetTransform();
        for (const std::string& name : Split(childPath, '/', EmptyParts::Drop))
            child = child ? FindChild(*child, NumberedName(name)) : nullptr;
        const Ref<T> component = child ? child->GetComponent<T>() : nullptr;
        if (!child)
            error = Format("{0} Child not found: {1} in template: {2}", tag, childPath, path);
        else if (!component)
            error = Format("{0} Child has no {1} component: {2} in template: {3}", tag, kind, childPath, path);
        return component;
    }

    // An asset that is listed but empty gives nothing and sets no error here, as the view logs it
    // when the bundle load collects it.
    template <class T>
    Ref<T> FindAsset(const std::string& replacementPath)
    {
        const Ref<Object>* asset = assets.Find(replacementPath);
        if (!asset)
            error = Format("{0} Replacement not loaded: {1} for template: {2}", tag, replacementPath, path);
        return asset ? asset->As<T>() : nullptr;
    }

    // The combiners fill the first four members by position, so their order must match those
    // braces. They are views and references, good only during the call.
    std::string_view tag;
    std::string_view path;
    SceneObject& object;
    const LoadedAssets& assets;
    std::string error;
};

template <class Renderer>
void FillMeshSlots(Pass& pass, const std::vector<MeshComponent>& slots, const MeshDatabase& database)
{
    for (const MeshComponent& slot : slots) {
        // Unlike a missing child, an index outside the table is not skipped: at() throws, also for
        // a negative one.
        const MeshEntry& entry = database.m_MeshEntries.at(slot.m_MeshEntryIndex);
        const Ref<Renderer> renderer = pass.FindSlot<Renderer>(slot.m_ComponentPath, "mesh");
        // The asset is looked up only when the renderer was found, so the error about the child is
        // not overwritten by one about its mesh.
        if (const Ref<Mesh> mesh = renderer ? pass.FindAsset<Mesh>(entry.m_ReplacementMeshPath) : nullptr)
            renderer->SetSharedMesh(mesh);
    }
}

void FillPlayer(Pass& pass, const AnimationComponentEntry& slot, const AnimationDatabase& database)
{
    const Ref<AnimationPlayer> player = pass.FindSlot<AnimationPlayer>(slot.m_ComponentPath, "animation");
    if (!player)
        return;
    const auto clipAt = [&](int index) {
        return pass.FindAsset<AnimationClip>(database.m_AnimEntries.at(index).m_ReplacementClipPath);
    };
    // Without this test, kNoClip, which is -1, would reach at() and throw. With a root of -1 and
    // indices 0 and 2, the default stays as it was and two clips are added.
    if (slot.m_RootAnimClipIndex != slot.kNoClip)
        player->SetDefaultClip(clipAt(slot.m_RootAnimClipIndex));
    for (const int index : slot.m_AnimClipIndices) {
        if (const Ref<AnimationClip> clip = clipAt(index))
            player->AddClip(clip, clip->Name());
    }
}

}  // namespace

std::string MeshCombiner::OnProjectTemplateLoaded(std::string_view path, SceneObject& object,
                                                  const LoadedAssets& assets) const
{
    const auto entry = std::ranges::find(m_Database.m_MeshSceneObjectsList, path, &MeshSceneObject::m_ResourcePath);
    // A template without an entry has no mesh slots to fill, which is no error.
    if (entry == m_Database.m_MeshSceneObjectsList.end())
        return {};
    Pass pass{"[MeshCombine]", path, object, assets};
    // Both calls share one Pass, so a failure among the skinned meshes replaces one from the mesh
    // filters.
    FillMeshSlots<MeshRenderer>(pass, entry->m_MeshFilterComponents, m_Database);
    FillMeshSlots<SkinnedMeshRenderer>(pass, entry->m_SkinnedMeshComponents, m_Database);
    return pass.error;
}

std::string AnimCombiner::OnProjectTemplateLoaded(std::string_view path, SceneObject& object,
                                                  const LoadedAssets& assets) const
{
    const auto entry =
        std::ranges::find(m_Database.m_AnimSceneObjectList, path, &AnimationTemplateEntry::m_ResourcePath);
    if (entry == m_Database.m_AnimSceneObjectList.end())
        return {};
    Pass pass{"[AnimCombine]", path, object, assets};
    for (const AnimationComponentEntry& slot : entry->m_Components)
        FillPlayer(pass, slot, m_Database);
    return pass.error;
}

}  // namespace grumm
