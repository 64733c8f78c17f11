#pragma once

#include "engine/core/Strings.h"
#include "kits/widgets/WidgetTest.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIScreen.h"

namespace grumm {

// A "UI Root" whose panels are known to a manager.
class InterfaceTest : public WidgetTest {
protected:
    InterfaceTest() { root->SetName("UI Root"); }

    // `children` is a YAML map that begins in the first column, of what lies beside the manager.
    void Build(std::string_view children)
    {
        Show("children:\n  Manager: {components: {UIBase: {}}}" + Replace(children, "\n", "\n  "));
        ui = UIBase::Instance();
    }

    bool IsShown(std::string_view name) const
    {
        return root->GetTransform().FindDescendant(name)->GetObject().IsActiveInHierarchy();
    }
    static void PressBack() { BackKey::Route()(); }

    // A callback that counts its calls.
    Callback<> Counting(int& calls) const
    {
        return {root.Get(), [&calls] { ++calls; }};
    }

    Ref<UIBase> ui;
};

}  // namespace grumm
