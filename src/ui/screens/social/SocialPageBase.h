#pragma once

#include "Prelude.h"

namespace kits {
class Label;
class Table;
}  // namespace kits

namespace grumm {

class QWGrid;

// A page that needs the social login: it shows a group that offers to connect until the player is logged in, and then
// the page's content.
class SocialPageBase : public Component {
    TYPE(SocialPageBase, Component);

public:
    void ConnectPressed();
    virtual void OnConnected();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    virtual void _SetupMenu();
    // The title and the message each show only when given.
    void _DisplayError(std::string_view title, std::string_view message);
    static bool _LoggedIn();
    void OnLoginResult(bool success);

    Ref<SceneObject> m_Connected;
    Ref<SceneObject> m_NotConnected;
    Ref<SceneObject> m_LoadingIndicator;
    Ref<Label> m_ErrorTitle;
    Ref<Label> m_ErrorMessage;
    Ref<SceneObject> m_ListTemplate;
    Ref<QWGrid> m_Grid;
    Ref<Table> m_ItemTable;
    Ref<SceneObject> m_DragControll;
};

// A social page of gifts, with only what every social page does.
class GiftsSocialPage : public SocialPageBase {
    TYPE(GiftsSocialPage, SocialPageBase);
};

}  // namespace grumm
