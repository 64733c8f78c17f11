/*
 * Counts and lists the loaded components and assets by kind, one kind at a time. ObjectsRefresh
 * fills m_ObjectStore when the page opens and when Refresh is pressed, and drawing reads only that
 * store, so whatever is loaded in between does not show up. The header button switches between the
 * list of kinds and the list of objects, which share one scroll position.
 */
#include "debugconsole/window/ObjectsPage.h"

#include "debugconsole/window/ConsoleWindow.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "kits/widgets/display/Sprite.h"

namespace grumm {

namespace {

using Kind = ObjectsPage::eObjectTypes;

// Null for a kind that this engine does not keep as objects.
const Type* TypeOf(Kind kind)
{
    // Kinds are looked up by their enum name, except RenderTexture, whose type is registered here
    // as RenderTarget.
    return Type::Find(kind == Kind::RenderTexture ? "RenderTarget" : EnumName(kind));
}

std::vector<Ref<Object>> LoadedObjects()
{
    // Inactive components are included, since they are loaded too.
    std::vector<Ref<Object>> objects = World::FindComponents<Object>(Inactive::Include);
    for (Asset* asset : Asset::All())
        objects.emplace_back(asset);
    return objects;
}

// Scene parts go by their own name, other objects by their debug name, and null gives an empty
// string.
std::string NameOf(const Ref<Object>& object)
{
    if (const Ref<ScenePart> part = object.As<ScenePart>())
        return part->Name();
    return object ? object->DebugName() : std::string();
}

// Sort uses this as its key: a texture of 64 by 32 gives 2048, and an object that is not a texture
// gives 0.
int PixelArea(const Ref<Object>& object)
{
    const Ref<Texture> texture = object.As<Texture>();
    return texture ? texture->Width() * texture->Height() : 0;
}

// Adds up the submeshes: two with 36 and 6 indices give 42.
std::size_t IndexCount(const Mesh& mesh)
{
    std::size_t count = 0;
    for (const MeshData::Indices& indices : mesh.Data().subMeshes)
        count += indices.size();
    return count;
}

// The first type that matches decides the suffix. The object must not be null, because the last
// test dereferences it.
std::string Addition(const Ref<Object>& object)
{
    if (const auto clip = object.As<AnimationClip>())
        return Format(" - {0}", clip->Length());
    if (const auto clip = object.As<AudioClip>())
        return Format(" - {0}", clip->Length());
    if (const auto mesh = object.As<Mesh>())
        return Format(" - {0}", IndexCount(*mesh));
    if (const auto texture = object.As<Texture>())
        return Format(" - {0}x{1}", texture->Width(), texture->Height());
    if (const auto sprite = object.As<Sprite>())
        return Format(" - {0}x{1}", sprite->Width(), sprite->Height());
    // Compares the exact type, so a class derived from MeshRenderer gets no suffix here.
    if (&object->GetType() == &MeshRenderer::StaticType())
        return Format(" - {0}", NameOf(object.As<MeshRenderer>()->SharedMesh()));
    return {};
}

}  // namespace

Rect ObjectsPage::Open(const Rect& present, Vec2 screen)
{
    m_ObjectType = Kind::AnimationClip;
    m_ObjectDisplayType = false;
    ObjectsRefresh();
    return {present.Min(), screen * 0.75f};
}

// The lists would keep every asset from being released.
void ObjectsPage::Close()
{
    m_ObjectStore.clear();
    ConsolePage::Close();
}

void ObjectsPage::ObjectsRefresh()
{
    m_ScrollPos = 0;
    m_ObjectStore.clear();
    const Objects loaded = LoadedObjects();
    for (const Kind kind : EnumValues<Kind>()) {
        // A kind without a type gets no list here and later shows a count of 0. IsA accepts
        // derived types, so one object can stand in several lists.
        if (const Type* type = TypeOf(kind))
            std::ranges::copy_if(loaded, std::back_inserter(m_ObjectStore[kind]),
                                 [type](const Ref<Object>& object) { return object->GetType().IsA(*type); });
    }
}

std::string ObjectsPage::ObjectDisplayName(const Ref<Object>& object)
{
    if (!object)
        return "NULL";
    const std::string name = NameOf(object);
    // A mesh "Rock" with 42 indices reads "Rock - 42", and without a name "?NAME? - 42".
    return (name.empty() ? "?NAME?" : name) + Addition(object);
}

void ObjectsPage::Draw(Gui& gui)
{
    // Indexing the map adds an empty list for a missing kind, so the size can be read without a
    // lookup first.
    if (gui.Button(Format("Type:{0} ({1})", EnumName(m_ObjectType), m_ObjectStore[m_ObjectType].size()),
                   {0, kLargeButtonHeight})) {
        m_ObjectDisplayType = !m_ObjectDisplayType;
        // The position in one list means nothing in the other.
        m_ScrollPos = 0;
    }
    if (m_ObjectDisplayType)
        gui.Indented(m_Window.WindowRect().width / 3, [&] { gui.ScrollView(m_ScrollPos, 0, [&] { DrawKinds(gui); }); });
    else
        DrawObjects(gui);
}

void ObjectsPage::DrawKinds(Gui& gui)
{
    for (const Kind kind : EnumValues<Kind>()) {
        // The loop goes on after a press, so the remaining kinds are still drawn in this pass.
        if (!gui.Button(Format("{0} ({1})", EnumName(kind), m_ObjectStore[kind].size()), {0, kLargeButtonHeight}))
            continue;
        m_ObjectType = kind;
        m_ObjectDisplayType = false;
        m_ScrollPos = 0;
    }
}

void ObjectsPage::DrawObjects(Gui& gui)
{
    gui.Row(2, [&] {
        // A refresh rebuilds the lists in the order found, so an earlier sort is lost.
        if (gui.Button("Refresh", {0, kLargeButtonHeight}))
            ObjectsRefresh();
        if (gui.Button("Sort", {0, kLargeButtonHeight}))
            Sort();
    });
    gui.ScrollView(m_ScrollPos, 0, [&] {
        for (const Ref<Object>& object : m_ObjectStore[m_ObjectType])
            gui.Label(ObjectDisplayName(object));
    });
}

void ObjectsPage::Sort()
{
    m_ScrollPos = 0;
    // Textures go from largest to smallest area, other kinds by name. Only the kind on show is
    // sorted, and equal keys keep their order.
    if (m_ObjectType == Kind::Texture)
        std::ranges::stable_sort(m_ObjectStore[m_ObjectType], std::greater(), &PixelArea);
    else
        std::ranges::stable_sort(m_ObjectStore[m_ObjectType], std::less(), &NameOf);
}

}  // namespace grumm
