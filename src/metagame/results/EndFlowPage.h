#pragma once

#include "kits/widgets/controls/Button.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// What the pages after a run have in common. They lie on the screen stack, so hiding one uncovers the next. A page may
// be stacked long before it is shown: it prepares itself in ShowMenu.
class EndFlowScreen : public UIScreen {
    TYPE(EndFlowScreen, UIScreen);

public:
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override { Next(); }

    // A tap anywhere, or the back key.
    virtual void Next() { HideMenu(); }
    // Asked once, when the pages are stacked.
    virtual bool NeedToShow() const { return true; }

private:
    Ref<Button> m_FullScreenButton;  // optional
};

template <class T>
using EndFlowPage = UISingletonScreen<T, EndFlowScreen>;

}  // namespace grumm
