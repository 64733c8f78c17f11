/*
 * Keeps the free frames on a stack, filled from its own children at creation, and hides each one
 * while it lies there.
 */
#include "ui/widgets/windows/QWWindowManager.h"

namespace grumm {
namespace {

// Before the windows that borrow from it.
constexpr int kOrder = -240;

}  // namespace

DESCRIBE(QWWindowManager)
{
    FIELD(m_WindowMovemnt_In);
    FIELD(m_WindowMovemnt_Out);
    FIELD(m_WindowAudioIn);
    FIELD(m_WindowAudioOut);
    ORDER(kOrder);
}

void QWWindowManager::PushWindow(const Ref<Transform>& frame)
{
    // A window that got no frame gives back null when it is deactivated.
    if (!frame)
        return;
    m_WindowsTransformStack.push_back(frame);
    frame->GetObject().SetActive(false);
}

Ref<Transform> QWWindowManager::PopWindow()
{
    if (m_WindowsTransformStack.empty())
        return {};
    Ref<Transform> frame = m_WindowsTransformStack.back();
    m_WindowsTransformStack.pop_back();
    // Still inactive: the window shows it once it is dressed.
    return frame;
}

void QWWindowManager::OnCreated()
{
    Super::OnCreated();
    for (Transform& frame : GetTransform().Children())
        PushWindow(frame);
}

}  // namespace grumm
