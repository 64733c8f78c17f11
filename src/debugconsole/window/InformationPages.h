#pragma once

#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// The lines that the game has handed to Starwick::ApplicationData.
class ApplicationPage : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override { return {present.Min(), screen * 0.5f}; }
    void Draw(Gui& gui) override;
};

// Facts about the engine, the machine and its display.
class SystemPage : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    Rect Open(const Rect&, Vec2 screen) override { return {Vec2(0), screen * Vec2(0.9f, 0.5f)}; }
    void Draw(Gui& gui) override;
};

}  // namespace grumm
