#pragma once

#include "engine/core/Host.h"
#include "engine/device/DeviceStore.h"
#include "engine/device/Screen.h"
#include "engine/input/InputFeed.h"
#include "host/headless/HeadlessNetwork.h"
#include "host/headless/HeadlessShell.h"
#include "host/headless/MemoryFiles.h"
#include "host/headless/VirtualClock.h"
#include "host/headless/WriteFaults.h"

namespace engine {

class World;

// The host of the driver and of the tests: no window, no sound, and nothing that differs from one run to the next.
// While it lives it is the engine's host. Its parts are public, to be set up and looked at: `host.input.Press(key)`,
// `host.network.AnswerWith(...)`, `host.clock.ShiftDate(...)`, `host.device.locale = "pt_BR"`,
// `host.faults.FailWrite(3)`.
class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // A fresh install, kept in memory.
    HeadlessHost();
    // Saves and cache on the disk. Throws when another copy of the game is using them.
    explicit HeadlessHost(const std::string& home);

    void SetDataFolder(std::string path) { files.SetDataFolder(std::move(path)); }
    // Names the back end, and goes online.
    void SetServer(std::string url);
    // From now on it is another device, fresh from its install: its store is new and in memory. The clock, the
    // network and the files stay.
    void BecomeAnotherDevice();

    // Lets `delta` seconds pass, and runs a frame unless the focus is lost.
    void RunFrame(World& world, float delta = kFrameSeconds);
    // The host's own part of RunFrame. Answers whether the world's part is due.
    bool AdvanceTime(float delta = kFrameSeconds);

    bool HasFocus() const { return m_HasFocus; }
    void SetFocus(World& world, bool focused);

    VirtualClock clock;
    InputFeed input;
    HeadlessNetwork network;
    HeadlessShell shell;
    DeviceInfo device;
    Display display;
    WriteFaults faults;  // counts the writes of `files` and `store`
    MemoryFiles files;
    std::unique_ptr<DeviceStore> store;

private:
    HeadlessHost(const Folders& folders, bool isOnDisk);

    bool m_HasFocus = true;
    Host::Provision<Clock> m_Clock{clock};
    Host::Provision<InputFeed> m_Input{input};
    Host::Provision<Network> m_Network{network};
    Host::Provision<Shell> m_Shell{shell};
    Host::Provision<DeviceInfo> m_Device{device};
    Host::Provision<Display> m_Display{display};
    Host::Provision<Files> m_Files{files};
    std::optional<Host::Provision<DeviceStore>> m_Store;
};

}  // namespace engine
