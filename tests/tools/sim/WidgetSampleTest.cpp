/*
 * Works the widget sample through the same commands that scripts use, one line at a time, on two
 * display shapes. The fixture stages the sample, the test taps and drags, and the results are read
 * from the widgets and from a screenshot.
 */
#include "engine/render/Graphics.h"
#include "kits/widgets/controls/ProgressBar.h"
#include "kits/widgets/display/Label.h"
#include "sim/Commands.h"
#include "sim/Driver.h"

#include <gmock/gmock.h>
#include <unistd.h>

namespace grumm::sim {
namespace {

// The widget kit's sample screen, worked by the driver's taps and drags on a display of the given size.
class WidgetSample : public testing::TestWithParam<Display> {
protected:
    WidgetSample()
    {
        // The display is set before the sample is staged, so the screen is first laid out at the
        // size under test.
        driver.GetHost().display = GetParam();
        Play({"stage Widgets/Sample", "wait 1"});
    }

    static DriverOptions Options()
    {
        DriverOptions options{.takesShots = true};
        options.launch.data = Folders::OfUser().data + "/../test-data";
        return options;
    }

    // A ScriptError from a command passes straight through to the caller, which is what the
    // EXPECT_THROW checks rely on.
    void Play(std::initializer_list<std::string_view> lines)
    {
        for (const std::string_view line : lines) {
            Words words(line);
            ParseCommand(words)(driver);
        }
    }

    Image Shoot()
    {
        // The file is a by-product and is deleted at once; the pixels come from Graphics.
        const std::string path = testing::TempDir() + "grumm-sample-" + std::to_string(getpid()) + ".png";
        driver.Shoot(path);
        std::remove(path.c_str());
        return Graphics::Screenshot();
    }

    static std::string Picked() { return World::Find("Picked")->GetComponent<Label>()->Text(); }
    static float ValueOf(std::string_view bar) { return World::Find(bar)->GetComponent<ProgressBar>()->GetValue(); }

    // Built before the constructor's body runs, which is why Options is static.
    Driver driver{Options()};
};

TEST_P(WidgetSample, IsWorkedByTapsAndDrags)
{
    Play({"tap Russian"});
    EXPECT_THAT(Picked(), testing::StartsWith("Копай"));
    EXPECT_THROW(Play({"tap Last"}), ScriptError);
    EXPECT_THROW(Play({"tap Locked"}), ScriptError);

    // The drag scrolls to the end without picking anything: the text stays, the bar reads 1, and
    // Last and English change places as to which can be tapped.
    Play({"drag Korean English", "wait 2"});
    EXPECT_THAT(Picked(), testing::StartsWith("Копай"));
    EXPECT_NEAR(ValueOf("Bar"), 1, 0.01);
    EXPECT_THROW(Play({"tap English"}), ScriptError);
    Play({"tap Last"});
    EXPECT_EQ(Picked(), "The end");

    Play({"tap Again", "wait 1", "tap Thai", "tap English"});
    EXPECT_THAT(Picked(), testing::StartsWith("Dig deep"));

    // The backdrop reaches the corners, whatever the display's shape.
    const Image picture = Shoot();
    EXPECT_NEAR(picture.At(0, 0).g, 0x8f, 2);
    EXPECT_NEAR(picture.At(GetParam().width - 1, GetParam().height - 1).b, 0xf0, 2);
}

// Width to height is 0.5625 for the first and 0.75 for the second.
INSTANTIATE_TEST_SUITE_P(OnAPhoneAndATablet, WidgetSample,
                         testing::Values(Display{.width = 540, .height = 960}, Display{.width = 768, .height = 1024}));

}  // namespace
}  // namespace grumm::sim
