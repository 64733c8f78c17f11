#pragma once

#include "Prelude.h"
#include "engine/gui/GuiWindow.h"

namespace grumm {

// The memory figures at one moment, in bytes.
struct MemorySnapshot {
    static MemorySnapshot Take();

    std::int64_t m_ProfilerUsedSize = 0;
    std::int64_t m_ProfilerHeapSize = 0;
    std::int64_t m_ProfilerTotalAlloc = 0;
    std::int64_t m_ProfilerTotalReserved = 0;
    std::int64_t m_GCTotalMemory = 0;
    std::int64_t m_ProfilerUsedHeapSize = 0;
};

// Grows the heap before play begins, by allocating small blocks and dropping them. A developer's window shows the
// memory figures and lets a tester choose the amount.
class PreAllocateComponent : public Component {
    TYPE(PreAllocateComponent, Component);

public:
    // The blocks are free when these return, so there is never a collection to force.
    void Preallocate(bool forceGarbageCollect) { Preallocate(m_PreallocMegabytes, forceGarbageCollect); }
    static void Preallocate(int megabytes, bool forceGarbageCollect);

    // `onClose` is called after "Close & Allocate".
    void ShowDebugWindow(Callback<> onClose);
    const GuiWindow& Window() const { return m_Window; }

    // "1.50mb"
    static std::string FormatMegabytes(std::int64_t bytes);

    int m_PreallocMegabytes = 0;

private:
    void OnCreated() override;
    void OnLateFrame() override;
    void DrawWindow(Gui& gui);
    void DrawCommands(Gui& gui);
    bool AllocateTypedAmount(bool forceGarbageCollect);

    GuiWindow m_Window;
    Rect m_DebugWindow{20, 20, 300, 100};
    bool m_ShowDebugWindow = false;
    Callback<> m_CloseDebugWindowAction;
    MemorySnapshot m_StartupMemory;
    std::string m_TextEntryAllocate;
};

}  // namespace grumm
