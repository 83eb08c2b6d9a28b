// InputDevice: the null device and the SDL one (SDL text input, colour cursors from RGBA pixels).
#include "engine/input/input_device.h"

#include <SDL.h>

#include "engine/input/cursor.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"

namespace Engine {

namespace {

class NullInputDevice final : public InputDevice {
public:
    void SetTextInputActive(bool /*active*/) override {}
    bool ShowCursor(const CursorImage* /*image*/) override { return true; }
    std::string GetClipboardText() override { return _clipboard; }
    void SetClipboardText(std::string_view text) override { _clipboard = std::string(text); }

private:
    std::string _clipboard;
};

class SdlInputDevice final : public InputDevice {
public:
    void SetTextInputActive(bool active) override {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }

    bool ShowCursor(const CursorImage* image) override {
        if (image == nullptr) {
            SDL_SetCursor(SDL_GetDefaultCursor());
            Replace(nullptr);
            return true;
        }
        // SDL only reads the pixels (the cursor keeps its own copy), so the const_cast is safe.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()), image->width,
                                               image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) return Refused();
        SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image->hotX, image->hotY);
        SDL_FreeSurface(surface);
        if (cursor == nullptr) return Refused();
        SDL_SetCursor(cursor);
        Replace(cursor);
        return true;
    }

    std::string GetClipboardText() override {
        if (SDL_HasClipboardText() != SDL_TRUE) return {};
        char* text = SDL_GetClipboardText();
        if (text == nullptr) return {};
        std::string out(text);
        SDL_free(text);
        return out;
    }

    void SetClipboardText(std::string_view text) override {
        const std::string copy(text);
        if (SDL_SetClipboardText(copy.c_str()) != 0) {
            Log::Warning(std::string("The clipboard could not be written: ") + SDL_GetError());
        }
    }

private:
    static bool Refused() {
        Log::Warning(std::string("The custom cursor could not be shown: ") + SDL_GetError());
        return false;
    }
    // The previous cursor is freed only once the new one is shown. SDL frees only cursors it still
    // knows, so a cursor left over from an earlier video session is harmless here.
    void Replace(SDL_Cursor* cursor) {
        if (_cursor != nullptr) SDL_FreeCursor(_cursor);
        _cursor = cursor;
    }
    SDL_Cursor* _cursor = nullptr;
};

bool WindowPossible() { return !Application::IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

InputDevice& InputDevice::Current() {
    static NullInputDevice null;
    static SdlInputDevice sdl;
    if (WindowPossible()) return sdl;
    return null;
}

bool InputDevice::IsNull() { return !WindowPossible(); }

}  // namespace Engine
