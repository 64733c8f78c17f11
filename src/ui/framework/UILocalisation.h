#pragma once

#include "Prelude.h"

namespace kits {
class Label;
}

namespace grumm {

// Gives the label on its object the text of an id, the language's font and size, and one of the shared styles.
//     UILocalisation: {m_Id: Continue}
class UILocalisation : public Component {
    TYPE(UILocalisation, Component);

public:
    void SetID(std::string id);

    std::string m_Id;             // without one the label keeps its text
    bool m_notLocalised = false;  // leaves the label's text alone
    int m_StyleIndex = -1;        // among UIStyleManager's; negative for none

private:
    void OnCreated() override;
    void OnActivated() override;

    Ref<Label> FindLabel();
    void AdaptFont();
    void ApplyStyle();
    void CatchUp();

    Ref<Label> m_Label;
    int m_OriginalSize = 0;
};

}  // namespace grumm
