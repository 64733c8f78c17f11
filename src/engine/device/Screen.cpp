/*
 * Reads the host's Display anew on each call and keeps nothing, so a change of size shows in the
 * next call.
 */
#include "engine/device/Screen.h"

#include "engine/core/Host.h"

namespace engine {

int Screen::Width()
{
    return Host::Get<Display>().width;
}

int Screen::Height()
{
    return Host::Get<Display>().height;
}

float Screen::Aspect()
{
    // Converted first, as 540 / 960 in whole numbers would be 0 instead of 0.5625.
    return float(Width()) / float(Height());
}

float Screen::Dpi()
{
    return Host::Get<Display>().dpi;
}

int Screen::RefreshRate()
{
    return Host::Get<Display>().refreshRate;
}

}  // namespace engine
