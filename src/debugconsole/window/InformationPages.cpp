/*
 * Shows read-only text in tabs, one label for each line. The application page takes its lines from
 * the model, while the system page builds the chosen tab's lines again in every pass, so values
 * such as the resolution follow the device. In both, the tab strip is drawn first because it sets
 * the index that picks the lines.
 */
#include "debugconsole/window/InformationPages.h"

#include "debugconsole/model/ConsoleModel.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Host.h"
#include "engine/device/Application.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace grumm {

namespace {

using Lines = std::vector<std::string>;

// Serves both as a tab's title and in the version line.
constexpr std::string_view kEngineName = "Grumm Engine";

std::string_view Orientation()
{
    // A screen of 1920 x 1080 has an aspect of about 1.78 and is Landscape. An exactly square one
    // counts as Portrait.
    return Screen::Aspect() > 1 ? "Landscape" : "Portrait";
}

Lines EngineLines()
{
    const DeviceInfo& device = DeviceInfo::Current();
    // The streamed bytes and the background flag are constants, not readings. The level count is
    // worked out from the current scene's name: 0 when it is empty, otherwise 1.
    return {
        Format("Data Path : {0}", Host::Get<Files>().DataFolder()),
        Format("Persistent Data Path : {0}", Host::Get<Files>().SaveFolder()),
        Format("{0} Version : {1}", kEngineName, Application::Version()),
        Format("Platform Name : {0}", EnumName(device.platform)),
        Format("Streamed Bytes : {0}", 0),
        Format("System Language : {0}", EnumName(device.Language())),
        Format("Level Count : {0}", Scenes::CurrentName().empty() ? 0 : 1),
        Format("Run In Background : {0}", false),
    };
}

Lines SystemLines()
{
    const DeviceInfo& device = DeviceInfo::Current();
    // The accelerometer is judged by its reading: exactly zero on all axes counts as none.
    Lines lines{
        Format("Device Model : {0}", device.model),
        Format("Device Name : {0}", device.name),
        Format("Device Type : {0}", device.IsMobile() ? "Handheld" : "Desktop"),
        Format("Device Unique Identifier : {0}", device.uniqueIdentifier),
        Format("Vibration : {0}", false),
        Format("Gyroscope : {0}", false),
        Format("Accelerometer : {0}", Input::Acceleration() != kZero),
        Format("OS : {0}", device.operatingSystem),
        Format("System Memory Size : {0}", device.memoryMegabytes),
        Format("Processor Type : {0}", device.processorType),
        Format("Processor Count : {0}", device.processorCount),
        Format("Device Orientation : {0}", Orientation()),
    };
    // Numbers follow the order of the names and start at 0, so two gamepads are listed as Joystick
    // 0 and Joystick 1.
    int index = 0;
    for (const std::string& name : Input::GamepadNames())
        lines.push_back(Format("Joystick {0} : {1}", index++, name));
    return lines;
}

// What is supported is what the renderer and the mixer do, which is the same on every machine.
Lines DisplayLines()
{
    const DeviceInfo& device = DeviceInfo::Current();
    // Resolution and Display take the same size from Screen, and only the first adds the refresh
    // rate.
    return {
        Format("Resolution : {0} x {1} @ {2}", Screen::Width(), Screen::Height(), Screen::RefreshRate()),
        Format("Display : {0} x {1}", Screen::Width(), Screen::Height()),
        Format("Graphics Device ID : {0}", 0),
        Format("Graphics Device Name: {0}", device.graphicsName),
        Format("Graphics Device Vendor: {0}", device.graphicsVendor),
        Format("Graphics Device Version: {0}", device.graphicsVersion),
        Format("DPI {0}", Screen::Dpi()),
        Format("Orientation {0}", Orientation()),
        Format("Graphics Memory Size : {0}", device.graphicsMemoryMegabytes),
        Format("Shader Level : {0}", "GLSL ES 3.00"),
        Format("Max Texture Size : {0}", device.maxTextureSize),
        Format("Shadows : {0}", false),
        Format("Image Effects : {0}", true),
        Format("Sparse Textures : {0}", false),
        Format("Render To Cubemap : {0}", false),
        Format("Speaker Mode : {0}", "Stereo"),
    };
}

void DrawLines(Gui& gui, const Lines& lines)
{
    for (const std::string& line : lines)
        gui.Label(line);
}

}  // namespace

void ApplicationPage::Draw(Gui& gui)
{
    // The result can be ignored, since a click has already changed m_ToolbarIndex and the new
    // tab's lines are drawn in this same pass. The model must hold a list for each of the three
    // tabs.
    DrawTabs(gui, {"Page 0", "Page 1", "Page 2"});
    const Lines& lines = m_Model.applicationPages[m_ToolbarIndex];
    // The choice yields a temporary list, a copy when there are lines, which lives until DrawLines
    // returns.
    gui.ScrollView(m_ScrollPos, 0, [&] { DrawLines(gui, lines.empty() ? Lines{"NO DATA!"} : lines); });
}

void SystemPage::Draw(Gui& gui)
{
    // The order must match the tab names below: index 1, "OS", calls SystemLines.
    static constexpr std::array kLinesOfTab{&EngineLines, &SystemLines, &DisplayLines};
    DrawTabs(gui, {kEngineName, "OS", "Device"});
    gui.Indented(10, [&] { gui.ScrollView(m_ScrollPos, 0, [&] { DrawLines(gui, kLinesOfTab[m_ToolbarIndex]()); }); });
}

}  // namespace grumm
