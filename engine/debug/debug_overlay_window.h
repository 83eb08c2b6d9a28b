// WindowDebugOverlay: the debug overlay drawn with Dear ImGui on a window, wired to its events and present.
#pragma once

#include <memory>
#include <string>

#include "engine/debug/debug_overlay.h"

namespace Engine {

class ImGuiDebugDevice;
class Runtime;
class Window;

// Make it after the window is open and after the UI systems were added, so its Render point comes
// after the scene and the UI. It takes over the window's event listener (every SDL event goes to the
// GUI first, then to the engine's input unless the GUI took a press, wheel, key or text event) and its
// before-swap hook (the GUI is drawn over the presented frame, so screenshots of the scene leave it
// out). Without a usable ImGui device (no window, OpenGL ES) it logs a warning and records headless.
// Its destructor gives the window its plain input feed back.
class WindowDebugOverlay {
public:
    WindowDebugOverlay(Runtime& runtime, Window& window);
    WindowDebugOverlay(const WindowDebugOverlay&) = delete;
    WindowDebugOverlay& operator=(const WindowDebugOverlay&) = delete;
    ~WindowDebugOverlay();

    [[nodiscard]] DebugOverlay& Overlay() { return *_overlay; }
    // Null when the overlay records headless.
    [[nodiscard]] ImGuiDebugDevice* Gui() const { return _gui; }

private:
    Window& _window;
    ImGuiDebugDevice* _gui = nullptr;
    std::unique_ptr<DebugOverlay> _overlay;
};

}  // namespace Engine
