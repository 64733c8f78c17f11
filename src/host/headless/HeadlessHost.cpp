/*
 * Puts a host together from simulated parts and moves them on frame by frame. The public
 * constructors differ in folders and store: SQLite on the disk, or a plain store in memory.
 * RunFrame advances the clock and the network first, and runs the world only with focus.
 */
#include "host/headless/HeadlessHost.h"

#include "engine/scene/World.h"
#include "host/shared/Lifecycle.h"
#include "host/shared/SqliteStore.h"

namespace engine {

HeadlessHost::HeadlessHost() : HeadlessHost(Folders::Under(std::string(MemoryFiles::kRoot)), false) {}

HeadlessHost::HeadlessHost(const std::string& home) : HeadlessHost(Folders::Under(home), true) {}

HeadlessHost::HeadlessHost(const Folders& folders, bool isOnDisk) : files(folders)
{
    files.CountWritesIn(faults);
    // Opening the store may log, which needs the clock.
    store = isOnDisk ? std::make_unique<SqliteStore>(folders.save) : std::make_unique<DeviceStore>();
    m_Store.emplace(*store);
    shell.launch.settingsFile = folders.SettingsFile();
}

void HeadlessHost::SetServer(std::string url)
{
    shell.launch.serverUrl = std::move(url);
    network.SetOnline(true);
}

void HeadlessHost::BecomeAnotherDevice()
{
    // The provision refers to the old store, so it ends before that store is freed.
    m_Store.reset();
    store = std::make_unique<DeviceStore>();
    m_Store.emplace(*store);
}

void HeadlessHost::RunFrame(World& world, float delta)
{
    if (AdvanceTime(delta))
        world.RunFrame(delta);
}

bool HeadlessHost::AdvanceTime(float delta)
{
    clock.Advance(delta);
    network.Advance(delta);
    // Time and transfers go on without focus; input frames do not.
    if (m_HasFocus)
        input.BeginFrame();
    return m_HasFocus;
}

void HeadlessHost::SetFocus(World& world, bool focused)
{
    if (std::exchange(m_HasFocus, focused) != focused)
        ChangeFocus(world, focused);
}

}  // namespace engine
