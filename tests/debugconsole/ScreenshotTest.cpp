/*
 * Takes an enlarged screenshot through the console's own buttons, then reads the saved file back
 * to check its size and that the console is not in the picture.
 */
#include "debugconsole/Starwick.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/render/Graphics.h"
#include "host/headless/EglSurface.h"
#include "support/GuiDriver.h"

#include <gmock/gmock.h>

namespace grumm {

namespace {

// Compares the pixels with the first one; at(0) throws on an image without pixels.
bool IsBlank(const Image& image)
{
    return std::ranges::count(image.pixels, image.pixels.at(0)) == std::ssize(image.pixels);
}

TEST(ConsoleScreenshot, IsEnlargedAndLeavesTheConsoleOut)
{
    // Declared before the world, so it is also destroyed after it.
    const EglSurface surface;
    TestWorld game;
    const Ref<Starwick> console = game.SpawnWith<Starwick>("{m_Screenshot: true}");
    GuiDriver gui(game, console->Window().View());
    Starwick::Show();
    gui.ClickEach({"Helper", "Helpers", "Take x2"});
    game.RunFrames(2);
    // The open console makes the live frame uneven. Without this check, a blank file would not
    // prove that the console was left out.
    EXPECT_FALSE(IsBlank(Graphics::Screenshot()));

    const std::string folder = game.host.files.SaveFolder();
    const std::vector<std::string> files = game.host.files.List(folder);
    ASSERT_THAT(files, testing::ElementsAre(testing::MatchesRegex("Screenshot[0-9]+\\.png")));
    const Image shot = Image::Decode(game.host.files.Read(folder + "/" + files[0]).value()).value();
    // Twice the 540 x 960 display in both directions.
    EXPECT_EQ(std::pair(shot.width, shot.height), std::pair(1080, 1920));
    EXPECT_TRUE(IsBlank(shot));
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

}  // namespace

}  // namespace grumm
