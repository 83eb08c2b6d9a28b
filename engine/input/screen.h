// Screen: the size of the screen (the window's drawable area) in pixels, as the window or the headless driver set it.
#pragma once

namespace Engine {

// Per run: every new runtime starts at the headless default of 1280 × 720 pixels and one pixel per
// point, until the window (on opening and on every resize) or a test sets it. Input turns SDL's
// top-left window coordinates into bottom-left pixels with these values; cameras use them too.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    Screen() = delete;

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    // Sizes below one pixel (a minimised window) are refused with a warning; the old size stays.
    static void SetSize(int width, int height);

    // Drawable pixels per window point (2 on a high-density screen with a window asked for in
    // points); SDL reports mouse positions in points.
    [[nodiscard]] static float PixelsPerPoint();
    static void SetPixelsPerPoint(float pixelsPerPoint);
};

}  // namespace Engine
