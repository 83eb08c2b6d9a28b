// WindowDebugOverlay: ImGui device creation and the window's event and before-swap hooks.
#include "engine/debug/debug_overlay_window.h"

#include <SDL.h>

#include "engine/debug/imgui_debug_device.h"
#include "engine/input/sdl_input.h"
#include "engine/log/log.h"
#include "engine/window/window.h"

namespace Engine {

namespace {

// Whether the game's input should not see `event` because the GUI used it.
bool TakenByGui(const ImGuiDebugDevice& gui, const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return gui.WantsPointer();
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return gui.WantsKeyboard();
        default:
            // Releases and motion always reach the game, so nothing it tracks stays held.
            return false;
    }
}

}  // namespace

WindowDebugOverlay::WindowDebugOverlay(Runtime& runtime, Window& window) : _window(window) {
    std::string error;
    std::unique_ptr<ImGuiDebugDevice> gui = window.IsOpen() ? ImGuiDebugDevice::Create(error) : nullptr;
    if (!window.IsOpen()) error = "no window is open";
    if (!gui) {
        Log::Warning("The debug overlay records without drawing: " + error);
        _overlay = std::make_unique<DebugOverlay>(runtime);
        return;
    }
    _gui = gui.get();
    _overlay = std::make_unique<DebugOverlay>(runtime, std::move(gui));
    ImGuiDebugDevice* device = _gui;
    _window.SetEventListener([device](const SDL_Event& event) {
        device->ProcessEvent(event);
        if (!TakenByGui(*device, event)) ProcessSdlEvent(event);
    });
    _window.SetBeforeSwap([device] { device->Draw(); });
}

WindowDebugOverlay::~WindowDebugOverlay() {
    if (_gui != nullptr) {
        _window.SetEventListener(nullptr);
        _window.SetBeforeSwap(nullptr);
    }
}

}  // namespace Engine
