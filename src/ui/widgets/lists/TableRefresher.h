#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Lays the table on its object out in every frame, for rows that change their size.
class TableRefresher : public Component {
    TYPE(TableRefresher, Component);

private:
    void OnFrame() override;

    Ref<Table> m_Table;
};

}  // namespace grumm
