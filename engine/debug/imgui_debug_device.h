// ImGuiDebugDevice: the debug GUI device that draws with Dear ImGui on the window's OpenGL context.
#pragma once

#include <memory>
#include <string>

#include "engine/debug/debug_gui.h"

union SDL_Event;

namespace Engine {

// Owns the process's Dear ImGui context (one device at a time) with its SDL2 and OpenGL3 backends,
// made on the SDL window whose GL context is current. Use:
//   - every SDL event goes to ProcessEvent (the window's event listener, before the engine's input;
//     WantsPointer/WantsKeyboard tell whether the GUI took it);
//   - the overlay's frame (BeginFrame … EndFrame, in the Render point) builds the draw lists;
//   - Draw, after the window blitted the scene to its framebuffer and before the swap, draws them.
// The facade's calls map to ImGui windows (placed at the given rectangle when first shown, then movable),
// text, buttons and rows of option buttons; fixed-rectangle buttons are borderless single-button windows and
// free labels go to the foreground draw list, so outlined labels draw over everything.
class ImGuiDebugDevice final : public DebugGuiDevice {
public:
    // Null (with `error`) when there is no current SDL GL window, the context is OpenGL ES (the
    // system's backend is built for desktop OpenGL), or a device already exists.
    static std::unique_ptr<ImGuiDebugDevice> Create(std::string& error);
    ImGuiDebugDevice(const ImGuiDebugDevice&) = delete;
    ImGuiDebugDevice& operator=(const ImGuiDebugDevice&) = delete;
    ~ImGuiDebugDevice() override;

    // True when the GUI used the event (the game may then ignore it).
    bool ProcessEvent(const SDL_Event& event);
    [[nodiscard]] bool WantsPointer() const;
    [[nodiscard]] bool WantsKeyboard() const;
    // Draws the last finished frame into the bound window framebuffer; nothing when no frame is pending.
    void Draw();
    // Vertices of the last frame drawn (0 before any).
    [[nodiscard]] int LastDrawnVertices() const { return _lastVertices; }

    void BeginFrame() override;
    void EndFrame() override;
    bool BeginWindow(std::string_view title, const GuiRect& rect) override;
    void EndWindow() override;
    void Label(std::string_view text) override;
    bool Button(std::string_view text) override;
    int SelectionGrid(int selected, const std::vector<std::string>& options) override;
    bool ButtonAt(const GuiRect& rect, std::string_view text) override;
    void LabelAt(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;

private:
    ImGuiDebugDevice() = default;
    bool _inFrame = false;
    bool _pending = false;
    int _nextId = 0;
    int _lastVertices = 0;
};

}  // namespace Engine
