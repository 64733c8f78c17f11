/*
 * Finds the objects that the singleton templates search for, and decides whether a newly created
 * component may become the instance.
 */
#include "ui/framework/UISingletonScreen.h"

#include "kits/widgets/core/Panel.h"

namespace grumm::detail {

Ref<SceneObject> FindUIRoot()
{
    return World::Find("UI Root");
}

Ref<SceneObject> FindPanelObject(std::string_view name)
{
    const Ref<Panel> panel = UIScreen::GetPanel(name);
    return panel ? &panel->GetObject() : nullptr;
}

bool AcceptsSingleton(const Component* instance, const Component& candidate, const Type& type)
{
    // Instance() may have found the candidate before its creation, so a match is accepted.
    if (!instance || instance == &candidate)
        return true;
    Log::Warning(Format("[Singleton]{0}.Awake DEFINED", type.Name()), &candidate);
    return false;
}

}  // namespace grumm::detail
