/*
 * Looks for the table until it has one, then repositions it in each frame.
 */
#include "ui/widgets/lists/TableRefresher.h"

#include "kits/widgets/layout/Table.h"

namespace grumm {

DESCRIBE(TableRefresher) {}

void TableRefresher::OnFrame()
{
    if (!m_Table)
        m_Table = GetComponent<Table>();
    if (m_Table)
        m_Table->Reposition();
}

}  // namespace grumm
