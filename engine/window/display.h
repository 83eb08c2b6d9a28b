// Display: the window's display mode (full screen or windowed) and title, recorded headless.
#pragma once

#include <string>

namespace Engine {

// Game code sets these whether or not a window is open; the window applies them (full screen is the
// borderless full-screen-window mode) and reports the mode it is in. Without a window the values are
// only recorded, so headless runs see what the game asked for.
class Display {
public:
    Display() = delete;

    [[nodiscard]] static bool FullScreen();
    static void SetFullScreen(bool value);
    [[nodiscard]] static const std::string& Title();
    static void SetTitle(std::string title);
    // Counts changes, so that the window knows when to apply them.
    [[nodiscard]] static unsigned Version();
    // For the window: the mode it is really in (after the user or the system changed it).
    static void ReportFullScreen(bool value);
};

}  // namespace Engine
