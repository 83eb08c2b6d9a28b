// Cursor: the mouse cursor — a custom RGBA image with a hot spot, or the platform's default.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct CursorImage {
    std::vector<std::uint8_t> rgba;  // width × height pixels, 4 bytes each (R, G, B, A), top row first
    int width = 0;
    int height = 0;
    // The pixel of the image that is the pointer's position, from its top-left corner.
    int hotX = 0;
    int hotY = 0;
};

// Class-wide, like the window it belongs to. The request is recorded in every mode (tests read it
// back); with a window it is also shown through SDL, headless it goes no further.
class Cursor {
public:
    Cursor() = delete;

    // Shows a custom cursor. Refused with a warning (and the current cursor kept) when the size is not
    // positive, `rgba` does not hold exactly width × height × 4 bytes, or the hot spot lies outside the
    // image; also false when the platform refused the image (then the default cursor is recorded).
    static bool SetCustom(std::span<const std::uint8_t> rgba, int width, int height, int hotX, int hotY);
    // Restores the platform's default cursor.
    static void SetDefault();

    [[nodiscard]] static bool IsCustom();
    // The custom cursor in use, or null for the default one.
    [[nodiscard]] static const CursorImage* Custom();
    // How many times the cursor was switched (custom or default) in this process.
    [[nodiscard]] static std::uint64_t ChangeCount();
};

}  // namespace Engine
