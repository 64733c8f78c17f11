#pragma once

#include "kits/widgets/core/Space.h"

namespace kits {

// The labels of a list that read as one column, such as the names of a shop's items, found in each child of its object
// (a row) by their object's name, or by a path from the row that begins with ./ : all of them are drawn at one size,
// the smallest that any of them shrinks to in its box, so that no row reads smaller than its neighbours. None is drawn
// larger than its own size.
class OneTextSize : public Component {
    TYPE(OneTextSize, Component);

private:
    void OnLateFrame() override;

    std::vector<std::string> m_Names;
    std::vector<std::string> m_Fitted;  // for each name, the labels and texts that its size was found for
};

}  // namespace kits
