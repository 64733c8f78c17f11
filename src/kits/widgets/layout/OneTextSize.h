#pragma once

#include "kits/widgets/core/Space.h"

namespace kits {

// The labels that read as one group, such as the names of a shop's items or the captions of a menu's buttons, found in
// each child of its object (a row, a button) by their object's name, or by a path from the child that begins with ./ :
// all of them are drawn at one size, the smallest that any of them shrinks to in its box, so that none reads smaller
// than its neighbours. None is drawn larger than its own size. `m_Rows` names the children that form the group, where
// not all of them do: a pair of buttons under the heading of their window.
class OneTextSize : public Component {
    TYPE(OneTextSize, Component);

private:
    void OnLateFrame() override;

    std::vector<std::string> m_Names;
    std::vector<std::string> m_Rows;    // by name; none for every child
    std::vector<std::string> m_Fitted;  // for each name, the labels and texts that its size was found for
};

}  // namespace kits
