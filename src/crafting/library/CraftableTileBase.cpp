/*
 * Holds one optional stack and mirrors it in a count label and two groups, one for the hidden look
 * and one for the visible. Both Init overloads end in the one with three arguments, which stores
 * the stack and lets SetHidden and UpdateCount bring the widgets into line. Those two also write
 * to the stack, so that Refresh can show it again later.
 */
#include "crafting/library/CraftableTileBase.h"

#include "kits/widgets/display/Label.h"

namespace grumm {

DESCRIBE(CraftableTileBase)
{
    FIELD(m_CountLabel);
    FIELD(m_HiddenGroup);
    FIELD(m_VisibleGroup);
    FIELD(m_Craftable);
    METHOD(TileClicked);
}

const CraftableTileBase::CraftableInstance* CraftableTileBase::Craftable() const
{
    return m_Craftable && m_Craftable->Type ? &*m_Craftable : nullptr;
}

void CraftableTileBase::OnCreated()
{
    Component::OnCreated();
    // If Init has already run by now, its stack is on show and must not be set up a second time.
    if (m_FirstInit && Craftable())
        Init(*m_Craftable);
}

void CraftableTileBase::Init(const CraftableInstance& stack)
{
    Init(stack.Type, stack.Quantity, stack.Hidden);
}

void CraftableTileBase::Init(const Ref<Quillwort::Crafting::Craftable>& craftable, int count, bool hidden)
{
    WarnOfNegative(craftable, count);
    // The stack has to exist before the next two calls, which record their values only in a stack
    // that is there.
    m_Craftable = CraftableInstance{.Type = craftable, .Quantity = count, .Hidden = false};
    SetHidden(hidden);
    UpdateCount(count);
    m_FirstInit = false;
}

void CraftableTileBase::SetHidden(bool hidden)
{
    if (m_HiddenGroup)
        m_HiddenGroup->SetActive(hidden);
    if (m_VisibleGroup)
        m_VisibleGroup->SetActive(!hidden);
    if (m_Craftable)
        m_Craftable->Hidden = hidden;
}

void CraftableTileBase::ClearDisplay()
{
    if (m_CountLabel)
        m_CountLabel->SetText("0");
    m_Craftable.reset();
}

void CraftableTileBase::UpdateCount(int count)
{
    WarnOfNegative(m_Craftable ? m_Craftable->Type : nullptr, count);
    if (m_Craftable)
        m_Craftable->Quantity = count;
    if (m_CountLabel)
        m_CountLabel->SetText(std::to_string(count));
}

void CraftableTileBase::Refresh()
{
    // Init assigns m_Craftable, the very object that this pointer looks into, so it is handed a
    // copy.
    if (const CraftableInstance* stack = Craftable())
        Init(CraftableInstance(*stack));
    else
        ClearDisplay();
}

void CraftableTileBase::SetCountVisible(bool visible)
{
    if (m_CountLabel)
        m_CountLabel->GetObject().SetActive(visible);
}

void CraftableTileBase::TileClicked()
{
    if (m_OnClick)
        m_OnClick(Ref(this));
}

void CraftableTileBase::WarnOfNegative(const Ref<Quillwort::Crafting::Craftable>& craftable, int count) const
{
    if (count < 0)
        Log::Warning(Format("Craftable displying with negative count: {0} > {1}",
                            craftable ? craftable->Identifier : std::string(), count),
                     this);
}

}  // namespace grumm
