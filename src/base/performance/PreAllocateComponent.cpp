/*
 * Allocates and frees a chosen number of megabytes, and draws a debug window around that. The
 * window compares the snapshot taken in OnCreated with a new one at each drawing. ShowDebugWindow
 * opens it, OnLateFrame draws it while it is open, and its buttons lead through
 * AllocateTypedAmount to Preallocate.
 */
#include "base/performance/PreAllocateComponent.h"

#include "engine/core/Strings.h"
#include "engine/device/Application.h"

namespace grumm {

namespace {

constexpr int kKilo = 1024;

class HeapObject {
public:
    // Each kilobyte is a vector of its own, so an object of 1024 makes 1024 separate blocks of
    // 1024 bytes, one megabyte without the overhead.
    explicit HeapObject(int kilobytes) : m_Kilobytes(kilobytes, std::vector<std::byte>(kKilo)) {}

private:
    std::vector<std::vector<std::byte>> m_Kilobytes;
};

void DrawSnapshot(Gui& gui, std::string_view title, const MemorySnapshot& memory)
{
    const auto text = &PreAllocateComponent::FormatMegabytes;
    gui.Boxed([&] {
        gui.Label(title);
        gui.Space(4);
        gui.Label(Format("{0} / {1}", text(memory.m_ProfilerUsedSize), text(memory.m_ProfilerHeapSize)));
        gui.Label(Format("Total: {0} / {1}", text(memory.m_ProfilerTotalAlloc), text(memory.m_ProfilerTotalReserved)));
        gui.Label("Used Size (Profile only): " + text(memory.m_ProfilerUsedHeapSize));
        gui.Space(4);
        gui.Label("GC Total Memory: " + text(memory.m_GCTotalMemory));
        gui.Space(4);
    });
}

}  // namespace

MemorySnapshot MemorySnapshot::Take()
{
    const MemoryUse use = Application::MeasureMemory();
    // The values fill the fields in the order of their declaration. The heap's used size serves
    // three of them, so the used size, the GC total and the profile-only line show the same
    // number.
    return {use.heapUsed, use.heapSize, use.resident, use.mapped, use.heapUsed, use.heapUsed};
}

DESCRIBE(PreAllocateComponent)
{
    FIELD(m_PreallocMegabytes);
}

void PreAllocateComponent::OnCreated()
{
    m_StartupMemory = MemorySnapshot::Take();
}

void PreAllocateComponent::Preallocate(int megabytes, bool)
{
    // This logs the amount as requested, before the limit applies.
    Log::Info(Format("Pre-allocating {0}", megabytes));
    // A mistyped amount must not bring the machine down.
    const int limit = DeviceInfo::Current().memoryMegabytes / 2;
    // The prototype is copied once for each megabyte, so 8 makes eight copies, with the prototype
    // itself on top for a moment. On a device with 4096 MB the count stops at 2048, and a negative
    // amount becomes 0. The blocks are freed when the function ends.
    const std::vector<HeapObject> blocks(Clamp(megabytes, 0, limit), HeapObject(kKilo));
}

std::string PreAllocateComponent::FormatMegabytes(std::int64_t bytes)
{
    // The division is done in floating point to keep the fraction: 1572864 bytes give 1.50.
    return Format("{0:f2}mb", static_cast<float>(bytes) / kKilo / kKilo);
}

void PreAllocateComponent::ShowDebugWindow(Callback<> onClose)
{
    m_CloseDebugWindowAction = std::move(onClose);
    m_ShowDebugWindow = true;
    // Each opening starts from the current amount and drops what was typed before.
    m_TextEntryAllocate = ToText(m_PreallocMegabytes);
}

void PreAllocateComponent::OnLateFrame()
{
    if (m_ShowDebugWindow)
        m_Window.Draw(m_DebugWindow, {}, [this](Gui& gui) { DrawWindow(gui); });
}

void PreAllocateComponent::DrawWindow(Gui& gui)
{
    constexpr float kTitleHeight = 32;
    gui.BoxAt({0, 0, m_DebugWindow.width, kTitleHeight}, "PreAllocate");
    gui.Space(kTitleHeight + 4);
    DrawSnapshot(gui, "Startup", m_StartupMemory);
    gui.Space(4);
    DrawSnapshot(gui, "Current", MemorySnapshot::Take());
    gui.Space(8);
    DrawCommands(gui);
    // The height is known only once the contents are laid out, so the rectangle is corrected after
    // each drawing.
    m_DebugWindow.height = gui.NextTop();
}

void PreAllocateComponent::DrawCommands(Gui& gui)
{
    gui.Row(3, [&] {
        gui.Label("Allocate MB:", {110});
        gui.TextField(m_TextEntryAllocate);
        if (gui.Button("Allocate"))
            AllocateTypedAmount(false);
    });
    gui.Space(4);
    if (gui.Button("Garbage Collect Now"))
        World::ReleaseUnusedAssets();
    gui.Space(4);
    // The button is tested first, so nothing is allocated without a press. If the text does not
    // parse, the window stays open and the callback is not called.
    if (gui.Button("Close & Allocate") && AllocateTypedAmount(true)) {
        m_ShowDebugWindow = false;
        m_CloseDebugWindowAction();
    }
}

bool PreAllocateComponent::AllocateTypedAmount(bool forceGarbageCollect)
{
    const std::optional<float> amount = ParseFloat(m_TextEntryAllocate);
    if (!amount)
        return false;
    // The fraction is cut off, so 12.7 becomes 12. The amount is stored first because the
    // Preallocate called next reads it from the field, and the next opening shows it again. A
    // negative amount is stored as it is and clamped only there.
    m_PreallocMegabytes = TruncateToInt(*amount);
    Preallocate(forceGarbageCollect);
    return true;
}

}  // namespace grumm
