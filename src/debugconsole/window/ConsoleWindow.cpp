/*
 * Runs one window from two separate pointers: the page to draw, null while nothing is shown, and
 * the member function to run at each update. Opening a page sets both, while an error's pop-up
 * sets only the page, so a waiting gesture goes on waiting beneath it. Show places the window's
 * rectangle, and Draw then renders either the minimised bar or the title bar with the page below.
 * A screenshot puts both pointers aside and restores them two steps later.
 */
#include "debugconsole/window/ConsoleWindow.h"

#include "debugconsole/model/ConsoleSettings.h"
#include "debugconsole/window/ConsolePages.h"
#include "debugconsole/window/OpeningGesture.h"
#include "engine/core/DateTime.h"
#include "engine/core/Host.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"

namespace grumm {

namespace {

constexpr std::string_view kTitle = "Starwick v1.27";
constexpr float kBar = 40;  // the title bar's height, and the width of its buttons
constexpr Rect kMinimumRect{0, 0, kBar, kBar};
constexpr float kMinimisedWidth = 200;
constexpr float kFootMargin = 4;

// Integer division repeats each source pixel as a block: with a factor of 2, columns 0 and 1 read
// source column 0, and columns 2 and 3 read column 1.
Image Enlarged(const Image& image, int factor)
{
    Image large(image.width * factor, image.height * factor);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x)
            large.At(x, y) = image.At(x / factor, y / factor);
    }
    return large;
}

void SaveLastFrame(int factor)
{
    const Image frame = Graphics::Screenshot();
    if (frame.pixels.empty())
        return;
    Files& files = Host::Get<Files>();
    files.Write(Format("{0}/Screenshot{1}.png", files.SaveFolder(), DateTime::Now().Ticks()),
                Enlarged(frame, factor).EncodePng());
}

}  // namespace

// The pages fetch the model and the settings from this window while they are built, so those two
// members must stay declared before m_Pages.
ConsoleWindow::ConsoleWindow(ConsoleModel& model, ConsoleSettings& settings)
    : m_Model(model), m_Settings(settings), m_Pages(std::make_unique<ConsolePages>(*this))
{
}

// Defaulted here because the unique_ptr needs the complete ConsolePages to delete it, and the
// header only declares that type.
ConsoleWindow::~ConsoleWindow() = default;

ConsolePages& ConsoleWindow::Pages()
{
    return *m_Pages;
}

void ConsoleWindow::Update()
{
    if (m_UpdateScreen)
        (this->*m_UpdateScreen)();
}

void ConsoleWindow::Init_Inital()
{
    Hide();
    m_UpdateScreen = &ConsoleWindow::Update_Inital;
}

void ConsoleWindow::ArmGesture()
{
    if (!IsShown())
        Init_Inital();
    else if (!m_UpdateScreen)
        m_UpdateScreen = &ConsoleWindow::Update_Inital;
}

void ConsoleWindow::FixTouchThreshold()
{
    m_TouchThreshold = TouchThreshold();
}

void ConsoleWindow::Update_Inital()
{
    if (IsOpeningGestureMade(m_TouchThreshold))
        Init_Menu();
}

void ConsoleWindow::Init_Menu()
{
    ScreenMatrix();
    Open(m_Pages->menu);
}

void ConsoleWindow::Open(ConsolePage& page)
{
    m_UpdateScreen = &ConsoleWindow::UpdatePage;
    Show(page);
}

void ConsoleWindow::UpdatePage()
{
    if (m_DrawScreen)
        m_DrawScreen->Update();
}

void ConsoleWindow::ShowError(const ConsoleLog& entry)
{
    if (IsShown())
        return;
    // The scale comes first, since Show places the page by m_InterfaceSize. The update step is
    // left alone.
    ScreenMatrix();
    m_Pages->error.SetEntry(entry);
    Show(m_Pages->error);
}

void ConsoleWindow::Show(ConsolePage& page)
{
    m_DrawScreen = &page;
    m_Minimum.reset();
    m_CalculateSize = true;
    // Open gets the last page's rectangle, so a page can keep the place. The clamp comes last
    // because only then is the new size known.
    page.Rewind();
    m_WindowRect = page.Open(m_WindowRect, m_InterfaceSize);
    KeepOnScreen();
}

// A page that takes the last one's place may be larger, and its "X" must stay within reach.
void ConsoleWindow::KeepOnScreen()
{
    // On an interface 700 wide, a window 260 wide may start at 440 at most. One larger than the
    // screen gets 0 and sits at the top left.
    const Vec2 furthest = glm::max(m_InterfaceSize - m_WindowRect.Size(), 0.0f);
    m_WindowRect = {glm::clamp(m_WindowRect.Min(), Vec2(0), furthest), m_WindowRect.Size()};
}

void ConsoleWindow::ScreenMatrix()
{
    const Vec2 screen(Screen::Width(), Screen::Height());
    // With a width of 700, a screen of 1400 pixels gets scale 2 and is 700 units wide. One of 350
    // pixels stays at scale 1 and is 350 units wide.
    m_Scale = std::max(screen.x / static_cast<float>(m_ScreenScaleWidth), 1.0f);
    m_InterfaceSize = glm::trunc(screen / m_Scale);
}

void ConsoleWindow::Draw()
{
    if (!IsShown())
        return;
    if (m_Minimum) {
        m_View.Draw(*m_Minimum, {m_Scale, true, m_Settings.m_Skin}, [this](Gui& gui) { TopBarMinimum(gui); });
        return;
    }
    m_View.Draw(m_WindowRect, {m_Scale, m_DrawScreen->IsDraggable(), m_Settings.m_Skin},
                [this](Gui& gui) { DrawPage(gui); });
}

void ConsoleWindow::DrawPage(Gui& gui)
{
    ConsolePage& page = *m_DrawScreen;
    if (TopBar(gui))
        return;
    page.Draw(gui);
    // Drawing may have put another page in place, and then the used height is not that page's. The
    // exchange stands last so that the request is used up only when it is met.
    if (m_DrawScreen == &page && page.FitsHeight() && std::exchange(m_CalculateSize, false))
        CalculateWindowSize(gui.UsedHeight());
}

// True when the rest of the page is not to be drawn in this pass.
bool ConsoleWindow::TopBar(Gui& gui)
{
    ConsolePage& page = *m_DrawScreen;
    const float width = m_WindowRect.width;
    gui.BoxAt({kBar, 0, width - 2 * kBar, kBar}, kTitle);
    gui.Space(kBar);
    const bool minimise = gui.ButtonAt(kMinimumRect, "^");
    const bool close = gui.ButtonAt({width - kBar, 0, kBar, kBar}, "X");
    if (minimise)
        m_Minimum = Rect(m_WindowRect.Min(), {kMinimisedWidth, kBar});
    if (close)
        page.Close();
    if (!page.OptionText().empty() && gui.ButtonAt({width - 2 * kBar, 0, kBar, kBar}, page.OptionText()))
        page.OnOption();
    // After either click the window shows something else or has another shape, so the pass ends
    // here. The option button lets the page draw on.
    return minimise || close;
}

void ConsoleWindow::TopBarMinimum(Gui& gui)
{
    gui.BoxAt({kBar, 0, kMinimisedWidth - kBar, kBar}, kTitle);
    if (gui.ButtonAt(kMinimumRect, "v")) {
        // The bar may have been dragged, so its corner becomes the window's, with the size from
        // before.
        m_WindowRect = {m_Minimum->Min(), m_WindowRect.Size()};
        m_Minimum.reset();
    }
}

void ConsoleWindow::CalculateWindowSize(float usedHeight)
{
    const float before = std::exchange(m_WindowRect.height, usedHeight + kFootMargin);
    // With an interface 400 high and 96 units used, the height becomes 100 and the top 150. Later
    // measurements leave the top where it is.
    if (before == 0)
        m_WindowRect.y = std::max((m_InterfaceSize.y - m_WindowRect.height) / 2, 0.0f);
}

// Asked for in frame 10, the start step waits for frame 11, which is drawn without the console.
// The end step saves that picture in frame 12.
void ConsoleWindow::HelpersInitScreenshot(int scale)
{
    m_OldDrawScreen = std::exchange(m_DrawScreen, nullptr);
    m_OldUpdateScreen = std::exchange(m_UpdateScreen, &ConsoleWindow::HelpersScreenshotStart);
    m_ScaleScreenshot = scale;
    m_TimeStep = Time::FrameCount();
}

// This frame is drawn without the console. Its picture can be had in the next.
void ConsoleWindow::HelpersScreenshotStart()
{
    if (Time::FrameCount() <= m_TimeStep)
        return;
    m_TimeStep = Time::FrameCount();
    m_UpdateScreen = &ConsoleWindow::HelpersScreenshotEnd;
}

void ConsoleWindow::HelpersScreenshotEnd()
{
    if (Time::FrameCount() <= m_TimeStep)
        return;
    SaveLastFrame(m_ScaleScreenshot);
    // Restored without Show, so the page keeps its tab, scroll position and rectangle.
    m_DrawScreen = m_OldDrawScreen;
    m_UpdateScreen = m_OldUpdateScreen;
}

}  // namespace grumm
