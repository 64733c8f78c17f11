/*
 * Destroys the templates and assets that nothing else refers to. FindUnused goes by holder counts,
 * from which OutsideHolders takes off the Refs that a template's parts hold to one another, and
 * the search is repeated until it finds nothing.
 */
#include "engine/scene/UnusedAssets.h"

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Counts the Refs to a template's parts, less those in its own described fields.
class OutsideHolders final : public RefMapper {
public:
    explicit OutsideHolders(Transform& top) : m_Top(top) { Add(top); }
    bool Any() const { return m_Count > 0; }

private:
    void Add(const Transform& transform)
    {
        m_Count += transform.HolderCount() + transform.GetObject().HolderCount();
        for (const std::unique_ptr<Component>& component : transform.GetObject().Components()) {
            m_Count += component->HolderCount();
            component->GetType().VisitFields(static_cast<const Record*>(component.get()), *this);
        }
        for (const Transform& child : transform.Children())
            Add(child);
    }

    Object& Map(Object& named) override
    {
        // A Ref from within does not keep a template: of 3 holders with 2 inside, 1 is left and it
        // stays.
        if (const ScenePart* part = Cast<ScenePart>(&named); part && part->GetTransform().IsChildOf(m_Top))
            --m_Count;
        return named;
    }

    Transform& m_Top;
    // Signed, as it may dip below 0 on the way: a field can name a child whose holders are counted
    // later.
    int64_t m_Count = 0;
};

std::vector<Object*> FindUnused(const Transform::Siblings& templates)
{
    std::vector<Object*> unused;
    for (Transform& top : templates) {
        if (!OutsideHolders(top).Any())
            unused.push_back(&top.GetObject());
    }
    for (Asset* asset : Asset::All()) {
        if (asset->HolderCount() == 0)
            unused.push_back(asset);
    }
    return unused;
}

}  // namespace

void DestroyUnusedAssets(const Transform::Siblings& templates)
{
    for (auto unused = FindUnused(templates); !unused.empty(); unused = FindUnused(templates)) {
        for (Object* object : unused)
            DestroyNow(object);
        // Freed within the loop, so that Refs in that memory no longer count. If only template T
        // names asset A, T goes in round 1, A in round 2, and round 3 finds nothing.
        FreeTheBuried();
    }
}

}  // namespace engine
