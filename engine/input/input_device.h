// InputDevice: the operating-system side of input (text input, the mouse cursor), real with a window and null without.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct CursorImage;

// The facades (Input, Cursor) keep their own state and pass changes on to the device in use.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    virtual void SetTextInputActive(bool active) = 0;
    // Shows `image`, or the platform's default cursor for null. False when the platform refused it.
    virtual bool ShowCursor(const CursorImage* image) = 0;
    // The clipboard's text (UTF-8; empty when it holds none).
    [[nodiscard]] virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(std::string_view text) = 0;

    // The SDL device while a window can exist (not headless, SDL's video running); otherwise the
    // null device, which does nothing, so headless runs only record what was asked — except for the
    // clipboard, which it keeps for the process (what tests copy, they can paste; what they put there
    // stands for text copied in another program).
    static InputDevice& Current();
    // Whether Current() is the null device.
    [[nodiscard]] static bool IsNull();
};

}  // namespace Engine
